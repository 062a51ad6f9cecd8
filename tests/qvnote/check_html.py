#!/usr/bin/python3
"""Checks the pages of an HTML export with a real HTML parser, and prints what it sees.

    check_html.py FOLDER PAGE...

Each PAGE (a path below FOLDER) must parse without a single parse error (html5lib, strict),
hold only the elements and attributes an exported page uses, and link only by relative,
percent-encoded hrefs to pages that exist inside FOLDER. For each page it prints

    page PATH TITLE
      TAG TEXT                  for each h1..h5, p and li: its own text (a list item's
                                without its nested lists); hr alone
      a TEXT -> PAGE            for each link: where it leads, as a path below FOLDER
      span.CLASS TEXT (TITLE)   for each link that leads nowhere

with texts as JSON strings. Exit code 0 when every page passes, else 1 with the reasons.
"""

import json
import os
import re
import sys
import urllib.parse

import html5lib

ALLOWED = {
    "html": set(),
    "head": set(),
    "meta": {"charset", "http-equiv", "content", "name"},
    "title": set(),
    "style": set(),
    "body": set(),
    "nav": set(),
    "h1": set(), "h2": set(), "h3": set(), "h4": set(), "h5": set(),
    "p": set(),
    "br": set(),
    "hr": set(),
    "ul": {"style"},
    "ol": {"style"},
    "li": {"class"},
    "span": {"class", "title"},
    "a": {"href"},
    "b": set(), "i": set(), "u": set(), "s": set(),
}
CLASSES = {"marker", "link", "unresolved", "folder", "left-out"}
LIST_INDENT = re.compile(r"margin-left:[0-9]+em")
SEGMENT = r"(?:[A-Za-z0-9._~-]|%[0-9A-F]{2})+"
HREF = re.compile(SEGMENT + r"(?:/" + SEGMENT + r")*")
BLOCKS = {"h1", "h2", "h3", "h4", "h5", "p", "li"}


def text_of(element, skip=("ul", "ol")):
    parts = [element.text or ""]
    for child in element:
        if child.tag not in skip:
            parts.append(text_of(child, skip))
        parts.append(child.tail or "")
    return "".join(parts)


class Page:
    def __init__(self, folder, path):
        self.folder = os.path.realpath(folder)
        self.path = path
        self.problems = []
        self.lines = []

    def problem(self, what):
        self.problems.append(f"{self.path}: {what}")

    def target_of(self, href):
        if not HREF.fullmatch(href):
            self.problem(f"href {href!r} is not a relative, percent-encoded path")
            return None
        page_folder = os.path.dirname(os.path.join(self.folder, self.path))
        decoded = os.fsdecode(urllib.parse.unquote_to_bytes(href))
        target = os.path.realpath(os.path.join(page_folder, decoded))
        if os.path.commonpath([self.folder, target]) != self.folder:
            self.problem(f"href {href!r} leaves the export folder")
            return None
        if not os.path.isfile(target):
            self.problem(f"href {href!r} names no page")
            return None
        return os.path.relpath(target, self.folder)

    def check_element(self, element, in_head):
        tag = element.tag
        if tag not in ALLOWED:
            self.problem(f"element <{tag}>")
        for name, value in element.attrib.items():
            if name not in ALLOWED.get(tag, set()):
                self.problem(f"attribute {name}={value!r} on <{tag}>")
            elif name == "class" and value not in CLASSES:
                self.problem(f"class {value!r}")
            elif name == "style" and not LIST_INDENT.fullmatch(value):
                self.problem(f"style {value!r}")
        if tag in ("style", "meta", "title") and not in_head:
            self.problem(f"<{tag}> outside the head")

    def walk(self, element, in_head=False):
        self.check_element(element, in_head)
        in_head = in_head or element.tag == "head"
        tag = element.tag
        if tag in BLOCKS:
            self.lines.append(f"  {tag} {json.dumps(text_of(element), ensure_ascii=False)}")
        elif tag == "hr":
            self.lines.append("  hr")
        elif tag == "a":
            target = self.target_of(element.get("href", ""))
            text = json.dumps(text_of(element), ensure_ascii=False)
            self.lines.append(f"  a {text} -> {target}")
        elif tag == "span" and element.get("class") != "marker":
            text = json.dumps(text_of(element), ensure_ascii=False)
            title = json.dumps(element.get("title", ""), ensure_ascii=False)
            self.lines.append(f"  span.{element.get('class')} {text} ({title})")
        for child in element:
            self.walk(child, in_head)

    def check(self):
        with open(os.path.join(self.folder, self.path), "rb") as f:
            data = f.read()
        parser = html5lib.HTMLParser(strict=True, namespaceHTMLElements=False)
        try:
            document = parser.parse(data, transport_encoding="utf-8")
        except html5lib.html5parser.ParseError as error:
            line, column = parser.errors[0][0] if parser.errors else ("?", "?")
            self.problem(f"parse error at {line}:{column}: {error}")
            return
        title = document.find("head/title")
        if title is None:
            self.problem("no title")
        self.lines.append(f"page {self.path} "
                          f"{json.dumps(title.text if title is not None else '', ensure_ascii=False)}")
        self.walk(document)


def main():
    folder, paths = sys.argv[1], sys.argv[2:]
    problems = []
    for path in paths:
        page = Page(folder, path)
        page.check()
        print("\n".join(page.lines))
        problems += page.problems
    for p in problems:
        print(p, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
