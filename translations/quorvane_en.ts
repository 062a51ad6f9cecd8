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
