// cmark_export_loop FOLDER OUTDIR: the reference for `qvnote export FOLDER -o OUTDIR`. On one
// thread, for every note below FOLDER (".txt" or ".qv"), in the order the folders list them:
// the file read whole, parsed and rendered to HTML by cmark, and the page written to OUTDIR
// under the note's own path with ".html" added, its folders made as they are needed.
#include <cmark.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

namespace fs = std::filesystem;

bool isNote(const fs::path& file) {
    std::string extension = file.extension().string();
    for (char& c : extension)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return extension == ".txt" || extension == ".qv";
}

bool readWhole(const fs::path& file, std::string& bytes) {
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (!in)
        return false;
    bytes.clear();
    char chunk[65536];
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, in)) > 0;)
        bytes.append(chunk, n);
    const bool ok = !std::ferror(in);
    std::fclose(in);
    return ok;
}

bool writeWhole(const fs::path& file, const char* bytes, size_t size) {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out)
        return false;
    const bool written = std::fwrite(bytes, 1, size, out) == size;
    return std::fclose(out) == 0 && written;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: cmark_export_loop FOLDER OUTDIR\n", stderr);
        return 2;
    }
    const fs::path folder = argv[1];
    const fs::path output = argv[2];
    std::error_code error;
    std::string bytes;
    fs::path madeFolder;
    for (fs::recursive_directory_iterator it(folder, error), end; it != end; it.increment(error)) {
        if (error)
            return 1;
        if (!it->is_regular_file() || !isNote(it->path()))
            continue;
        const fs::path page = output / (it->path().lexically_relative(folder).string() + ".html");
        if (page.parent_path() != madeFolder) {
            madeFolder = page.parent_path();
            fs::create_directories(madeFolder, error);
        }
        if (error || !readWhole(it->path(), bytes))
            return 1;
        char* html = cmark_markdown_to_html(bytes.data(), bytes.size(), CMARK_OPT_DEFAULT);
        const bool written = writeWhole(page, html, std::strlen(html));
        std::free(html);
        if (!written)
            return 1;
    }
    return 0;
}
