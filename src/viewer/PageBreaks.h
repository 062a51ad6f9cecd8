#pragma once

#include <vector>

class WikiDoc;

// Where the pages of a laid-out document begin, in document pixels: page k shows the band from
// tops[k] to tops[k + 1] (the last page to the end of the document), at most pageHeight pixels.
// A page ends above the first line that would not fit on it whole, which then begins the next
// page, so no element is cut by a page break; only a line taller than a whole page is cut, at
// the page's height. A document without elements has one empty page.
std::vector<int> pageTops(const WikiDoc& doc, int pageHeight);
