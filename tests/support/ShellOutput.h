#pragma once

#include <string>

// What a shell command prints on standard output, for tests that read files back with other
// programs (the poppler tools read the PDF files).
std::string shellOutput(const std::string& command);
