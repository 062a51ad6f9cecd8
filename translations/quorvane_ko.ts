<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko" sourcelanguage="en">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About Quorvane</source>
        <translation>Quorvane 정보</translation>
    </message>
</context>
<context>
    <name>BacklinkSearch</name>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
</context>
<context>
    <name>EditorToolbar</name>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Prev</source>
        <translation>Prev</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Tags</source>
        <translation>Tags</translation>
    </message>
</context>
<context>
    <name>FindBar</name>
    <message>
        <source>Case sensitive</source>
        <translation>Case sensitive</translation>
    </message>
    <message>
        <source>Prev</source>
        <translation>Prev</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>The file is damaged: its encrypted text was cut short or changed, so it cannot be decrypted. It is not opened, and the file is left as it is.</source>
        <translation>파일이 손상되었습니다. 암호화된 내용이 잘렸거나 바뀌어 암호를 해제할 수 없습니다. 파일을 열지 않으며 파일은 그대로 둡니다.</translation>
    </message>
</context>
<context>
    <name>Menus</name>
    <message>
        <source>New folder</source>
        <translation>New folder</translation>
    </message>
    <message>
        <source>New file</source>
        <translation>New file</translation>
    </message>
    <message>
        <source>Quick new file</source>
        <translation>Quick new file</translation>
    </message>
    <message>
        <source>Open file in Viewer</source>
        <translation>Open file in Viewer</translation>
    </message>
    <message>
        <source>Open file in Editor</source>
        <translation>Open file in Editor</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>Find next</source>
        <translation>Find next</translation>
    </message>
    <message>
        <source>Find prev</source>
        <translation>Find prev</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Option</source>
        <translation>Option</translation>
    </message>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Save &amp;&amp; Close</source>
        <translation>Save &amp;&amp; Close</translation>
    </message>
    <message>
        <source>Encrypt</source>
        <translation>Encrypt</translation>
    </message>
    <message>
        <source>Decrypt</source>
        <translation>Decrypt</translation>
    </message>
    <message>
        <source>Home document</source>
        <translation>Home document</translation>
    </message>
    <message>
        <source>Prev document</source>
        <translation>Prev document</translation>
    </message>
    <message>
        <source>Next document</source>
        <translation>Next document</translation>
    </message>
    <message>
        <source>Export as PDF</source>
        <translation>PDF로 내보내기</translation>
    </message>
    <message>
        <source>Save macro 1</source>
        <translation>Save macro 1</translation>
    </message>
    <message>
        <source>Save macro 2</source>
        <translation>Save macro 2</translation>
    </message>
    <message>
        <source>Save macro 3</source>
        <translation>Save macro 3</translation>
    </message>
    <message>
        <source>Save macro 4</source>
        <translation>Save macro 4</translation>
    </message>
    <message>
        <source>Save macro 5</source>
        <translation>Save macro 5</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>Insert Date</source>
        <translation>Insert Date</translation>
    </message>
    <message>
        <source>Insert Time</source>
        <translation>Insert Time</translation>
    </message>
    <message>
        <source>Insert macro 1</source>
        <translation>Insert macro 1</translation>
    </message>
    <message>
        <source>Insert macro 2</source>
        <translation>Insert macro 2</translation>
    </message>
    <message>
        <source>Insert macro 3</source>
        <translation>Insert macro 3</translation>
    </message>
    <message>
        <source>Insert macro 4</source>
        <translation>Insert macro 4</translation>
    </message>
    <message>
        <source>Insert macro 5</source>
        <translation>Insert macro 5</translation>
    </message>
    <message>
        <source>Save macro</source>
        <translation>Save macro</translation>
    </message>
    <message>
        <source>What links here</source>
        <translation>여기를 가리키는 문서</translation>
    </message>
    <message>
        <source>Smart</source>
        <translation>Smart</translation>
    </message>
    <message>
        <source>Heading 1</source>
        <translation>Heading 1</translation>
    </message>
    <message>
        <source>Heading 2</source>
        <translation>Heading 2</translation>
    </message>
    <message>
        <source>Heading 3</source>
        <translation>Heading 3</translation>
    </message>
    <message>
        <source>Heading 4</source>
        <translation>Heading 4</translation>
    </message>
    <message>
        <source>Heading 5</source>
        <translation>Heading 5</translation>
    </message>
    <message>
        <source>Heading</source>
        <translation>Heading</translation>
    </message>
    <message>
        <source>Ordered indent</source>
        <translation>Ordered indent</translation>
    </message>
    <message>
        <source>Ordered outdent</source>
        <translation>Ordered outdent</translation>
    </message>
    <message>
        <source>Unordered indent</source>
        <translation>Unordered indent</translation>
    </message>
    <message>
        <source>Unordered outdent</source>
        <translation>Unordered outdent</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Bold</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Italic</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>Underline</translation>
    </message>
    <message>
        <source>Strike</source>
        <translation>Strike</translation>
    </message>
    <message>
        <source>Hyperlink</source>
        <translation>Hyperlink</translation>
    </message>
    <message>
        <source>Top Menu</source>
        <translation>Top Menu</translation>
    </message>
</context>
<context>
    <name>OptionsDialog</name>
    <message>
        <source>Memo root folder</source>
        <translation>Memo root folder</translation>
    </message>
    <message>
        <source>File name pattern</source>
        <translation>File name pattern</translation>
    </message>
    <message>
        <source>Folder name pattern</source>
        <translation>Folder name pattern</translation>
    </message>
    <message>
        <source>Always open in Editor</source>
        <translation>Always open in Editor</translation>
    </message>
    <message>
        <source>Show preview in Browser mode</source>
        <translation>Show preview in Browser mode</translation>
    </message>
    <message>
        <source>Save when switch preview</source>
        <translation>Save when switch preview</translation>
    </message>
    <message>
        <source>Open last file on execute</source>
        <translation>Open last file on execute</translation>
    </message>
    <message>
        <source>Date format</source>
        <translation>Date format</translation>
    </message>
    <message>
        <source>Time format</source>
        <translation>Time format</translation>
    </message>
    <message>
        <source>Macro</source>
        <translation>Macro</translation>
    </message>
    <message>
        <source>Select font</source>
        <translation>Select font</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Bold</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Italic</translation>
    </message>
    <message>
        <source>Background color</source>
        <translation>Background color</translation>
    </message>
    <message>
        <source>Text color</source>
        <translation>Text color</translation>
    </message>
    <message>
        <source>Font name</source>
        <translation>Font name</translation>
    </message>
    <message>
        <source>Indent space</source>
        <translation>Indent space</translation>
    </message>
    <message>
        <source>Unordered list indent</source>
        <translation>Unordered list indent</translation>
    </message>
    <message>
        <source>Ordered list indent</source>
        <translation>Ordered list indent</translation>
    </message>
    <message>
        <source>Insert list tag automatically</source>
        <translation>Insert list tag automatically</translation>
    </message>
    <message>
        <source>Close font tag automatically</source>
        <translation>Close font tag automatically</translation>
    </message>
    <message>
        <source>Show animation when document change</source>
        <translation>Show animation when document change</translation>
    </message>
    <message>
        <source>Optimize font cache</source>
        <translation>Optimize font cache</translation>
    </message>
    <message>
        <source>Use top menu</source>
        <translation>Use top menu</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>언어</translation>
    </message>
    <message>
        <source>The language of menus and messages, from the next start on.</source>
        <translation>메뉴와 메시지의 언어입니다. 다음 실행부터 적용됩니다.</translation>
    </message>
    <message>
        <source>General</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Macros</source>
        <translation>Macros</translation>
    </message>
    <message>
        <source>Fonts</source>
        <translation>Fonts</translation>
    </message>
    <message>
        <source>etc.</source>
        <translation>etc.</translation>
    </message>
    <message>
        <source>Desktop</source>
        <translation>데스크톱</translation>
    </message>
    <message>
        <source>As the desktop</source>
        <translation>데스크톱 설정에 따름</translation>
    </message>
    <message>
        <source>Encrypt in the strong format</source>
        <translation>강력한 형식으로 암호화</translation>
    </message>
    <message>
        <source>On: a copied note withstands password guessing and a changed one is told. Off: the seed format, which every reader of these notes opens.</source>
        <translation>켜면: 파일이 복사되어도 암호를 알아내기 어렵고, 바뀐 파일은 바뀌었다고 알려 줍니다. 끄면: 이 메모를 읽는 모든 프로그램이 여는 기존(seed) 형식입니다.</translation>
    </message>
</context>
<context>
    <name>PasswordDialog</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Password</translation>
    </message>
</context>
<context>
    <name>SettingsFailureText</name>
    <message>
        <source>It holds something other than Quorvane&apos;s settings. Move it away or mend it, and Quorvane keeps its settings there again.</source>
        <translation>Quorvane 설정이 아닌 다른 내용이 들어 있습니다. 파일을 옮기거나 고치면 Quorvane이 다시 그곳에 설정을 저장합니다.</translation>
    </message>
    <message>
        <source>It is a folder.</source>
        <translation>폴더입니다.</translation>
    </message>
    <message>
        <source>It is not a regular file.</source>
        <translation>일반 파일이 아닙니다.</translation>
    </message>
    <message>
        <source>It is, or would become, larger than a settings file may be (16 MiB).</source>
        <translation>설정 파일이 가질 수 있는 크기(16 MiB)보다 크거나 저장하면 더 커집니다.</translation>
    </message>
    <message>
        <source>It is a symbolic link that leads to no file, or links that loop.</source>
        <translation>아무 파일도 가리키지 않는 심볼릭 링크이거나, 서로를 가리키며 돌고 도는 링크입니다.</translation>
    </message>
    <message>
        <source>It cannot be read: %1.</source>
        <translation>읽을 수 없습니다: %1.</translation>
    </message>
    <message>
        <source>Quorvane starts with the default settings and will not write the settings file %1.

%2</source>
        <translation>Quorvane은 기본 설정으로 시작하며 설정 파일 %1에 쓰지 않습니다.

%2</translation>
    </message>
    <message>
        <source>The settings could not be saved to %1.

%2</source>
        <translation>설정을 %1에 저장하지 못했습니다.

%2</translation>
    </message>
</context>
<context>
    <name>WikiModeBrowser</name>
    <message>
        <source>=== The file is damaged: its encrypted text was cut short or changed. ===</source>
        <translation>=== 파일이 손상되었습니다. 암호화된 내용이 잘렸거나 바뀌었습니다. ===</translation>
    </message>
</context>
<context>
    <name>WikiModeEditor</name>
    <message>
        <source>&quot;%1&quot; was changed by another program and is now damaged: its encrypted text was cut short or changed. The text here is kept; saving it asks before it replaces that file.</source>
        <translation>&quot;%1&quot; 파일이 다른 프로그램에서 바뀌어 손상되었습니다. 암호화된 내용이 잘렸거나 바뀌었습니다. 여기의 내용은 그대로 두며, 저장할 때 그 파일을 바꿀지 먼저 묻습니다.</translation>
    </message>
</context>
</TS>
