/*
 * Splits a link so that the remainder is a WikiLink too.
 */
#include "viewer/WikiLink.h"

#include "viewer/WikiDoc.h"

WikiNode* WikiLink::split(int position, WikiDoc& doc) {
    WikiLink* s = doc.newLink();
    splitInto(*s, position, doc);
    return s;
}
