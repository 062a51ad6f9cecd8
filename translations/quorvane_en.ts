<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>LinkWarning</name>
    <message numerus="yes">
        <source>%n note(s) link to “%1”:</source>
        <translation>
            <numerusform>%n note links to “%1”:</numerusform>
            <numerusform>%n notes link to “%1”:</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n note(s) link to notes in “%1”:</source>
        <translation>
            <numerusform>%n note links to notes in “%1”:</numerusform>
            <numerusform>%n notes link to notes in “%1”:</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LinksHereDialog</name>
    <message numerus="yes">
        <source>%n note(s) link to “%1”:</source>
        <translation>
            <numerusform>%n note links to “%1”:</numerusform>
            <numerusform>%n notes link to “%1”:</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SearchAllDialog</name>
    <message numerus="yes">
        <source>%n encrypted note(s) not searched: no password given in this session opens them.</source>
        <translation>
            <numerusform>%n encrypted note was not searched: no password given in this session opens it.</numerusform>
            <numerusform>%n encrypted notes were not searched: no password given in this session opens them.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n note(s) too large to show, not searched.</source>
        <translation>
            <numerusform>%n note is too large to show and was not searched.</numerusform>
            <numerusform>%n notes are too large to show and were not searched.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n note(s) could not be read.</source>
        <translation>
            <numerusform>%n note could not be read.</numerusform>
            <numerusform>%n notes could not be read.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n match(es) in %1.</source>
        <extracomment>%1 is how many notes: &quot;3 notes&quot;</extracomment>
        <translation>
            <numerusform>%n match in %1.</numerusform>
            <numerusform>%n matches in %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n note(s)</source>
        <translation>
            <numerusform>%n note</numerusform>
            <numerusform>%n notes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n encrypted note(s) not searched: there is not enough memory to check the password.</source>
        <translation>
            <numerusform>%n encrypted note was not searched: there is not enough memory to check its password.</numerusform>
            <numerusform>%n encrypted notes were not searched: there is not enough memory to check their passwords.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SearchResults</name>
    <message numerus="yes">
        <source>%1 — %n match(es)</source>
        <comment>a note&apos;s path, then its matches</comment>
        <translation>
            <numerusform>%1 — %n match</numerusform>
            <numerusform>%1 — %n matches</numerusform>
        </translation>
    </message>
</context>
</TS>
