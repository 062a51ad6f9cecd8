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
    <message>
        <source>Looking for the notes that link here...</source>
        <translation>이 문서에 연결된 문서를 찾는 중입니다...</translation>
    </message>
</context>
<context>
    <name>Captions</name>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>Configuration</translation>
    </message>
    <message>
        <source>Warning</source>
        <comment>the handheld&apos;s Korean warning caption</comment>
        <extracomment>The caption over the refusal to delete the memo root and the missing last note at start.</extracomment>
        <translation>경고</translation>
    </message>
    <message>
        <source>Confirm</source>
        <extracomment>The caption over the question before a note or folder is deleted.</extracomment>
        <translation>확인</translation>
    </message>
</context>
<context>
    <name>DesktopMenus</name>
    <message>
        <source>&amp;File</source>
        <translation>파일(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>편집(&amp;E)</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>보기(&amp;V)</translation>
    </message>
    <message>
        <source>&amp;Go</source>
        <translation>이동(&amp;G)</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>검색(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>도구(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>도움말(&amp;H)</translation>
    </message>
    <message>
        <source>Save as macro</source>
        <translation>매크로로 저장</translation>
    </message>
    <message>
        <source>New folder</source>
        <translation>새 폴더</translation>
    </message>
    <message>
        <source>New note</source>
        <translation>새 문서</translation>
    </message>
    <message>
        <source>Quick new note</source>
        <translation>새 문서 바로 열기</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>열기</translation>
    </message>
    <message>
        <source>Open as text</source>
        <translation>텍스트로 열기</translation>
    </message>
    <message>
        <source>Find...</source>
        <translation>찾기...</translation>
    </message>
    <message>
        <source>Find next</source>
        <translation>다음 찾기</translation>
    </message>
    <message>
        <source>Find previous</source>
        <translation>이전 찾기</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>복사</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>잘라내기</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>붙여넣기</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>삭제</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>이름 바꾸기</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>새로 고침</translation>
    </message>
    <message>
        <source>Options...</source>
        <translation>옵션...</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>끝내기</translation>
    </message>
    <message>
        <source>About Quorvane</source>
        <translation>Quorvane 정보</translation>
    </message>
    <message>
        <source>Rendered view</source>
        <translation>서식 보기</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>저장</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>닫기</translation>
    </message>
    <message>
        <source>Save &amp;&amp; Close</source>
        <translation>저장 후 닫기</translation>
    </message>
    <message>
        <source>Encrypt...</source>
        <translation>암호화...</translation>
    </message>
    <message>
        <source>Decrypt...</source>
        <translation>암호 해제...</translation>
    </message>
    <message>
        <source>Export as PDF...</source>
        <translation>PDF로 내보내기...</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>뒤로</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>앞으로</translation>
    </message>
    <message>
        <source>First note</source>
        <translation>처음 문서</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>실행 취소</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>모두 선택</translation>
    </message>
    <message>
        <source>Insert date</source>
        <translation>날짜 넣기</translation>
    </message>
    <message>
        <source>Insert time</source>
        <translation>시간 넣기</translation>
    </message>
    <message>
        <source>Insert macro 1</source>
        <translation>매크로 1 넣기</translation>
    </message>
    <message>
        <source>Insert macro 2</source>
        <translation>매크로 2 넣기</translation>
    </message>
    <message>
        <source>Insert macro 3</source>
        <translation>매크로 3 넣기</translation>
    </message>
    <message>
        <source>Insert macro 4</source>
        <translation>매크로 4 넣기</translation>
    </message>
    <message>
        <source>Insert macro 5</source>
        <translation>매크로 5 넣기</translation>
    </message>
    <message>
        <source>Macro 1</source>
        <translation>매크로 1</translation>
    </message>
    <message>
        <source>Macro 2</source>
        <translation>매크로 2</translation>
    </message>
    <message>
        <source>Macro 3</source>
        <translation>매크로 3</translation>
    </message>
    <message>
        <source>Macro 4</source>
        <translation>매크로 4</translation>
    </message>
    <message>
        <source>Macro 5</source>
        <translation>매크로 5</translation>
    </message>
    <message>
        <source>What links here...</source>
        <translation>여기를 가리키는 문서...</translation>
    </message>
</context>
<context>
    <name>DiskChangeText</name>
    <message>
        <source>&quot;%1&quot; was gone, and another program has made a file of that name since.

Yes: save, replacing the other version.
No: keep the other version and open it (the unsaved edits here are lost).
Cancel: go back to editing.</source>
        <translation>&quot;%1&quot; 파일이 없어진 뒤 다른 프로그램이 같은 이름의 파일을 만들었습니다.

예: 다른 버전을 덮어쓰고 저장합니다.
아니요: 다른 버전을 두고 그것을 엽니다 (여기서 저장하지 않은 편집은 사라집니다).
취소: 편집으로 돌아갑니다.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was changed on disk by another program since it was opened here.

Yes: save, replacing the other version.
No: keep the other version and open it (the unsaved edits here are lost).
Cancel: go back to editing.</source>
        <translation>&quot;%1&quot; 파일을 여기서 연 뒤 다른 프로그램이 디스크에서 바꾸었습니다.

예: 다른 버전을 덮어쓰고 저장합니다.
아니요: 다른 버전을 두고 그것을 엽니다 (여기서 저장하지 않은 편집은 사라집니다).
취소: 편집으로 돌아갑니다.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was deleted or moved by another program since it was opened here.

OK: save it there again.
Cancel: go back to editing.</source>
        <translation>&quot;%1&quot; 파일을 여기서 연 뒤 다른 프로그램이 삭제하거나 옮겼습니다.

확인: 그 자리에 다시 저장합니다.
취소: 편집으로 돌아갑니다.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was changed on disk by another program.

Yes: open the other version (the unsaved edits here are lost).
No: keep the edits (saving them replaces the other version).</source>
        <translation>다른 프로그램이 &quot;%1&quot; 파일을 디스크에서 바꾸었습니다.

예: 다른 버전을 엽니다 (여기서 저장하지 않은 편집은 사라집니다).
아니요: 편집을 유지합니다 (저장하면 다른 버전을 덮어씁니다).</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was deleted or moved by another program. Its text stays here; saving it writes the file again.</source>
        <translation>다른 프로그램이 &quot;%1&quot; 파일을 삭제하거나 옮겼습니다. 내용은 여기에 남아 있으며, 저장하면 파일을 다시 씁니다.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was changed by another program and is now encrypted with a password other than the one in force here. The text here is kept; saving it asks before it replaces that file.</source>
        <translation>다른 프로그램이 &quot;%1&quot; 파일을 바꾸어, 지금은 여기서 쓰는 것과 다른 비밀번호로 암호화되어 있습니다. 여기의 내용은 그대로 두며, 저장할 때 그 파일을 바꿀지 먼저 묻습니다.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was changed by another program and cannot be read as a note now. The text here is kept; saving it asks before it replaces that file.</source>
        <translation>다른 프로그램이 &quot;%1&quot; 파일을 바꾸어, 지금은 문서로 읽을 수 없습니다. 여기의 내용은 그대로 두며, 저장할 때 그 파일을 바꿀지 먼저 묻습니다.</translation>
    </message>
</context>
<context>
    <name>DocTree</name>
    <message>
        <source>The memo root folder cannot be found or cannot be used.
The memo root becomes %1.</source>
        <translation>지정한 폴더를 찾을 수 없거나 문제가 있습니다.
최상위 폴더를 %1로 변경합니다.</translation>
    </message>
</context>
<context>
    <name>EditBox</name>
    <message>
        <source>The note is too long to take this text.
A note holds up to 131071 characters, a line break counting as two.</source>
        <translation>문서가 너무 길어 이 내용을 넣을 수 없습니다.
한 문서는 131071자까지이며 줄바꿈은 2자로 셉니다.</translation>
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
    <name>FileWriteResult</name>
    <message>
        <source>The file cannot be written: %1</source>
        <translation>파일을 쓸 수 없습니다: %1</translation>
    </message>
    <message>
        <source>No temporary file can be made in the folder: %1</source>
        <translation>폴더에 임시 파일을 만들 수 없습니다: %1</translation>
    </message>
    <message>
        <source>Writing the file failed: %1</source>
        <translation>파일 쓰기에 실패했습니다: %1</translation>
    </message>
    <message>
        <source>Flushing the file to the disk failed: %1</source>
        <translation>파일을 디스크에 기록하지 못했습니다: %1</translation>
    </message>
    <message>
        <source>The saved file cannot replace the old one: %1</source>
        <translation>저장한 파일로 이전 파일을 바꿀 수 없습니다: %1</translation>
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
    <message>
        <source>Search</source>
        <translation>Search</translation>
    </message>
</context>
<context>
    <name>FolderBrowser</name>
    <message>
        <source>Can not change file name</source>
        <translation>Can not change file name</translation>
    </message>
</context>
<context>
    <name>GoToNoteDialog</name>
    <message>
        <source>Go to note</source>
        <translation>문서로 이동</translation>
    </message>
    <message>
        <source>Part of a note&apos;s name</source>
        <translation>문서 이름의 일부</translation>
    </message>
</context>
<context>
    <name>LinkWarning</name>
    <message numerus="yes">
        <source>%n note(s) link to “%1”:</source>
        <translation>
            <numerusform>“%1”에 연결된 문서가 %n개 있습니다:</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n note(s) link to notes in “%1”:</source>
        <translation>
            <numerusform>“%1” 안의 문서에 연결된 문서가 %n개 있습니다:</numerusform>
        </translation>
    </message>
    <message>
        <source>... (%1 more)</source>
        <translation>... (외 %1개)</translation>
    </message>
    <message>
        <source>Their links will lead nowhere once it is deleted.</source>
        <translation>삭제하면 그 문서들의 링크는 가리키는 곳이 없어집니다.</translation>
    </message>
</context>
<context>
    <name>LinksHereDialog</name>
    <message>
        <source>What links here</source>
        <translation>여기를 가리키는 문서</translation>
    </message>
    <message numerus="yes">
        <source>%n note(s) link to “%1”:</source>
        <translation>
            <numerusform>“%1”에 연결된 문서가 %n개 있습니다:</numerusform>
        </translation>
    </message>
    <message>
        <source>No note links to “%1”.</source>
        <translation>“%1”에 연결된 문서가 없습니다.</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>The file is damaged: its encrypted text was cut short or changed, so it cannot be decrypted. It is not opened, and the file is left as it is.</source>
        <translation>파일이 손상되었습니다. 암호화된 내용이 잘렸거나 바뀌어 암호를 해제할 수 없습니다. 파일을 열지 않으며 파일은 그대로 둡니다.</translation>
    </message>
    <message>
        <source>The file is too large to read.</source>
        <translation>파일이 너무 커서 읽을 수 없습니다.</translation>
    </message>
    <message>
        <source>This is not a file that can be read.</source>
        <translation>읽을 수 있는 파일이 아닙니다.</translation>
    </message>
    <message>
        <source>The password entered is wrong. Please enter it again.</source>
        <translation>입력된 암호가 잘못되었습니다. 다시 입력해 주십시오.</translation>
    </message>
    <message>
        <source>=== The file is encrypted. Please enter its password. ===</source>
        <translation>=== 암호화된 파일입니다. 비밀번호를 입력해 주십시오. ===</translation>
    </message>
    <message>
        <source>The note open at the last exit, “%1”, was deleted or cannot be reached.</source>
        <translation>이전 실행 시 읽었던 파일이 삭제되었거나 접근 가능한 경로가 아닙니다.</translation>
    </message>
    <message>
        <source>The note is not opened: there is not enough memory to check its password. Close other programs and try again.</source>
        <translation>메모리가 부족하여 암호를 확인할 수 없으므로 문서를 열지 않습니다. 다른 프로그램을 닫은 뒤 다시 시도해 주십시오.</translation>
    </message>
</context>
<context>
    <name>MemoViewer</name>
    <message>
        <source>There is no note “%1”. Create it?</source>
        <translation>연결된 문서가 없습니다. 새 문서를 작성하시겠습니까?</translation>
    </message>
    <message>
        <source>The note could not be created.</source>
        <translation>문서 생성에 실패했습니다.</translation>
    </message>
</context>
<context>
    <name>MemoViewerOwner</name>
    <message>
        <source>There is no next note.</source>
        <translation>다음 문서가 없습니다.</translation>
    </message>
    <message>
        <source>There is no previous note.</source>
        <translation>이전 문서가 없습니다.</translation>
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
    <message>
        <source>Search all notes...</source>
        <translation>모든 문서에서 찾기...</translation>
    </message>
    <message>
        <source>Go to note...</source>
        <translation>문서로 이동...</translation>
    </message>
</context>
<context>
    <name>NoteFinder</name>
    <message>
        <source>The search reached the end of the note. Search again from the beginning?</source>
        <translation>검색이 완료되었습니다. 처음부터 다시 찾으시겠습니까?</translation>
    </message>
    <message>
        <source>The search reached the beginning of the note. Search again from the end?</source>
        <translation>검색이 완료되었습니다. 마지막부터 다시 찾으시겠습니까?</translation>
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
        <translation>켜면: 파일이 복사되어도 암호를 알아내기 어렵고, 바뀐 파일은 바뀌었다고 알려 줍니다. 끄면: 이 문서들을 읽는 모든 프로그램이 여는 기존(seed) 형식입니다.</translation>
    </message>
    <message>
        <source>Save notes automatically</source>
        <translation>문서 자동 저장</translation>
    </message>
    <message>
        <source>The open note is saved two seconds after the last change, when you switch to another program and before another note opens or the editor closes.</source>
        <translation>열린 문서를 마지막으로 고친 지 2초 뒤, 다른 프로그램으로 옮겨 갈 때, 다른 문서를 열거나 편집기를 닫기 전에 저장합니다.</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>찾아보기...</translation>
    </message>
    <message>
        <source>Choose...</source>
        <translation>선택...</translation>
    </message>
    <message>
        <source>Handheld look</source>
        <translation>핸드헬드 모양</translation>
    </message>
    <message>
        <source>The window as on a handheld: a title strip with ok above, two soft keys below, dialogs over the whole window. From the next start on.</source>
        <translation>핸드헬드에서처럼 보이는 창: 위에는 ok가 있는 제목 줄, 아래에는 소프트 키 두 개, 창 전체를 덮는 대화 상자. 다음 실행부터 적용됩니다.</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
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
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Editor</source>
        <translation>Editor</translation>
    </message>
    <message>
        <source>Save the settings?</source>
        <translation>저장합니까?</translation>
    </message>
    <message>
        <source>The settings are saved.
They take effect at the next start.</source>
        <translation>설정이 저장되었습니다.
다음 실행에 반영됩니다.</translation>
    </message>
    <message>
        <source>This changes a setting of the system (the font cache limit). If problems follow, turn the option off again.</source>
        <translation>레지스트리를 수정합니다. 문제가 발생할 경우 옵션을 해제해 주십시오.</translation>
    </message>
    <message>
        <source>The font cache limit was not changed: its current value could not be remembered.</source>
        <translation>글꼴 캐시의 현재 값을 기억할 수 없어 변경하지 않았습니다.</translation>
    </message>
    <message>
        <source>The text entered is too long. At most %1 characters can be entered.</source>
        <translation>입력한 내용이 너무 깁니다. %1자까지 입력할 수 있습니다.</translation>
    </message>
    <message>
        <source>Break lines at any character</source>
        <translation>글자 단위로 줄 바꿈</translation>
    </message>
    <message>
        <source>On: a line breaks at the first character that does not fit, inside words too. Off: lines break between words.</source>
        <translation>켜면: 들어가지 않는 첫 글자에서 줄을 바꾸며, 단어 중간에서도 바꿉니다. 끄면: 단어 사이에서 줄을 바꿉니다.</translation>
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
    <message>
        <source>The passwords entered differ. Please enter them again.</source>
        <translation>입력된 암호가 다릅니다. 다시 입력해 주십시오.</translation>
    </message>
    <message>
        <source>The password is empty. Please enter a password.</source>
        <translation>암호가 비어 있습니다. 암호를 입력해 주십시오.</translation>
    </message>
</context>
<context>
    <name>PdfExport</name>
    <message>
        <source>Export as PDF</source>
        <translation>PDF로 내보내기</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>PDF 파일 (*.pdf)</translation>
    </message>
    <message>
        <source>The PDF file was not written: %1</source>
        <translation>PDF 파일을 쓰지 못했습니다: %1</translation>
    </message>
</context>
<context>
    <name>SaveFailure</name>
    <message>
        <source>The note was not saved: its file would take %1 bytes, %2 more than the %3 bytes a note file can hold. Shorten the note by that much and save again.</source>
        <translation>문서를 저장하지 않았습니다. 파일이 %1바이트가 되어 문서 파일이 담을 수 있는 %3바이트보다 %2바이트 많습니다. 그만큼 줄인 뒤 다시 저장해 주십시오.</translation>
    </message>
    <message>
        <source>The note was not saved: its encrypted file would take %1 bytes, %2 more than the %3 bytes a note file can hold. Shorten the note by that much and save again.</source>
        <translation>문서를 저장하지 않았습니다. 암호화된 파일이 %1바이트가 되어 문서 파일이 담을 수 있는 %3바이트보다 %2바이트 많습니다. 그만큼 줄인 뒤 다시 저장해 주십시오.</translation>
    </message>
    <message>
        <source>The note was not saved: an encrypted note cannot end in a zero character (U+0000). Delete the last character and save again.</source>
        <translation>문서를 저장하지 않았습니다. 암호화된 문서는 0 문자(U+0000)로 끝날 수 없습니다. 마지막 문자를 지운 뒤 다시 저장해 주십시오.</translation>
    </message>
    <message>
        <source>The note was not saved: it could not be encrypted with its password.</source>
        <translation>문서를 저장하지 않았습니다. 비밀번호로 암호화할 수 없었습니다.</translation>
    </message>
    <message>
        <source>The note was not saved.
%1.</source>
        <translation>문서를 저장하지 않았습니다.
%1.</translation>
    </message>
    <message>
        <source>The text was not saved: it belongs to no note file. Open a note from the tree to edit and save it.</source>
        <translation>내용을 저장하지 않았습니다. 어느 문서 파일에도 속하지 않은 내용입니다. 트리에서 문서를 열어 편집하고 저장해 주십시오.</translation>
    </message>
</context>
<context>
    <name>SearchAllDialog</name>
    <message>
        <source>Match case</source>
        <translation>대/소문자 구분</translation>
    </message>
    <message>
        <source>Whole words</source>
        <translation>단어 단위로</translation>
    </message>
    <message>
        <source>Search all notes</source>
        <translation>모든 문서에서 찾기</translation>
    </message>
    <message>
        <source>Text to find in every note</source>
        <translation>모든 문서에서 찾을 글</translation>
    </message>
    <message>
        <source>Searching: %1 of %2 notes looked at.</source>
        <translation>찾는 중: 문서 %2개 중 %1개를 살펴보았습니다.</translation>
    </message>
    <message>
        <source>Stopped after %1 of %2 notes.</source>
        <translation>문서 %2개 중 %1개를 살펴본 뒤 멈추었습니다.</translation>
    </message>
    <message>
        <source>No note holds the text.</source>
        <translation>이 글이 들어 있는 문서가 없습니다.</translation>
    </message>
    <message>
        <source>The note is no longer there: it was deleted or renamed since the search.</source>
        <translation>문서가 더 이상 없습니다: 찾은 뒤에 삭제되었거나 이름이 바뀌었습니다.</translation>
    </message>
    <message numerus="yes">
        <source>%n encrypted note(s) not searched: no password given in this session opens them.</source>
        <translation>
            <numerusform>암호화된 문서 %n개는 찾지 않았습니다: 이번 실행에서 입력한 암호로 열리지 않습니다.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n note(s) too large to show, not searched.</source>
        <translation>
            <numerusform>문서 %n개는 너무 커서 보여 줄 수 없어 찾지 않았습니다.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n note(s) could not be read.</source>
        <translation>
            <numerusform>문서 %n개를 읽을 수 없었습니다.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n match(es) in %1.</source>
        <extracomment>%1 is how many notes: &quot;3 notes&quot;</extracomment>
        <translation>
            <numerusform>%1에서 %n건을 찾았습니다.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n note(s)</source>
        <translation>
            <numerusform>문서 %n개</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n encrypted note(s) not searched: there is not enough memory to check the password.</source>
        <translation>
            <numerusform>암호화된 문서 %n개는 찾지 않았습니다: 암호를 확인할 메모리가 부족합니다.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SearchResults</name>
    <message>
        <source>More lines hold the text: open the note to see them.</source>
        <translation>이 글이 들어 있는 줄이 더 있습니다: 문서를 열어 보십시오.</translation>
    </message>
    <message numerus="yes">
        <source>%1 — %n match(es)</source>
        <comment>a note&apos;s path, then its matches</comment>
        <translation>
            <numerusform>%1 — %n건</numerusform>
        </translation>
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
    <name>TitleStrip</name>
    <message>
        <source>ok</source>
        <translation>ok</translation>
    </message>
</context>
<context>
    <name>WikiModeBrowser</name>
    <message>
        <source>=== The file is damaged: its encrypted text was cut short or changed. ===</source>
        <translation>=== 파일이 손상되었습니다. 암호화된 내용이 잘렸거나 바뀌었습니다. ===</translation>
    </message>
    <message>
        <source>... (%1 more)</source>
        <translation>... (외 %1개)</translation>
    </message>
    <message>
        <source>The memo root folder cannot be deleted.</source>
        <translation>최상위 폴더는 삭제할 수 없습니다.</translation>
    </message>
    <message>
        <source>Delete “%1”?</source>
        <translation>정말 삭제하시겠습니까?</translation>
    </message>
    <message>
        <source>Delete the folder “%1” and everything in it?</source>
        <translation>정말 삭제하시겠습니까?</translation>
    </message>
    <message>
        <source>The search reached the end. Search again from the beginning?</source>
        <translation>검색이 완료되었습니다. 처음부터 다시 찾으시겠습니까?</translation>
    </message>
    <message>
        <source>The search reached the beginning. Search again from the end?</source>
        <translation>검색이 완료되었습니다. 마지막부터 다시 찾으시겠습니까?</translation>
    </message>
    <message>
        <source>Can not delete:</source>
        <extracomment>Above the list of the notes and folders the disk refused to delete.</extracomment>
        <translation>삭제할 수 없습니다:</translation>
    </message>
    <message>
        <source>Can not create folder</source>
        <translation>폴더를 만들 수 없습니다</translation>
    </message>
    <message>
        <source>Can not create file</source>
        <translation>파일을 만들 수 없습니다</translation>
    </message>
    <message>
        <source>=== The file is too large to read. ===</source>
        <translation>=== 파일이 너무 커서 읽을 수 없습니다. ===</translation>
    </message>
    <message>
        <source>=== The password entered is wrong. ===</source>
        <translation>=== 입력된 암호가 잘못되었습니다. ===</translation>
    </message>
    <message>
        <source>=== The file is encrypted. ===</source>
        <translation>=== 암호화된 파일입니다. ===</translation>
    </message>
    <message>
        <source>=== This is not a file that can be read. ===</source>
        <translation>=== 읽을 수 있는 파일이 아닙니다. ===</translation>
    </message>
    <message>
        <source>=== The note was deleted or renamed by another program. ===</source>
        <translation>=== 다른 프로그램이 이 문서를 삭제했거나 이름을 바꾸었습니다. ===</translation>
    </message>
    <message>
        <source>=== There is not enough memory to check the password. ===</source>
        <translation>=== 메모리가 부족하여 암호를 확인할 수 없습니다. ===</translation>
    </message>
</context>
<context>
    <name>WikiModeEditor</name>
    <message>
        <source>&quot;%1&quot; was changed by another program and is now damaged: its encrypted text was cut short or changed. The text here is kept; saving it asks before it replaces that file.</source>
        <translation>&quot;%1&quot; 파일이 다른 프로그램에서 바뀌어 손상되었습니다. 암호화된 내용이 잘렸거나 바뀌었습니다. 여기의 내용은 그대로 두며, 저장할 때 그 파일을 바꿀지 먼저 묻습니다.</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <extracomment>The unsaved question&apos;s Yes: saves the note, then goes on.</extracomment>
        <translation>예(&amp;Y)</translation>
    </message>
    <message>
        <source>Do&amp;n&apos;t Save</source>
        <extracomment>The unsaved question&apos;s No: goes on and loses the edits.</extracomment>
        <translation>아니요(&amp;N)</translation>
    </message>
    <message>
        <source>Save the changes to “%1” before closing?</source>
        <translation>저장하지 않았습니다. 저장하고 닫습니까?</translation>
    </message>
    <message>
        <source>The password is wrong. The note stays encrypted.</source>
        <translation>비밀번호가 틀렸습니다. 암호를 해제하지 않습니다.</translation>
    </message>
    <message>
        <source>The text typed here belongs to no note. Save it as a new note in the memo folder before closing?</source>
        <translation>여기에 입력한 내용은 어느 문서에도 속하지 않습니다. 닫기 전에 최상위 폴더에 새 문서로 저장하시겠습니까?</translation>
    </message>
    <message>
        <source>The note is no longer there: it was deleted or renamed meanwhile.</source>
        <translation>문서가 더 이상 없습니다: 그사이에 삭제되었거나 이름이 바뀌었습니다.</translation>
    </message>
</context>
</TS>
