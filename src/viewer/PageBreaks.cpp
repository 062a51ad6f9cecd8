/*
 * Walks the laid-out lines once in order and opens a page whenever a line would run past the
 * current page's height.
 */
#include "viewer/PageBreaks.h"

#include "viewer/WikiDoc.h"
#include "viewer/WikiNode.h"

#include <algorithm>

std::vector<int> pageTops(const WikiDoc& doc, int pageHeight) {
    pageHeight = std::max(pageHeight, 1);
    std::vector<int> tops{0};
    for (const WikiDoc::Line& line : doc.lines()) {
        const int lineTop = line.first->top;
        const int lineBottom = line.maxBottom;
        // At height 100, a line from 90 to 110 starts a page at 90; a line already at the page's
        // top adds none here.
        if (lineBottom - tops.back() > pageHeight && lineTop > tops.back())
            tops.push_back(lineTop);
        while (lineBottom - tops.back() > pageHeight)
            tops.push_back(tops.back() + pageHeight);
    }
    return tops;
}
