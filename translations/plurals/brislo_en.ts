<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>ZGui</name>
    <message numerus="yes">
        <source>... and %n more.</source>
        <translation>
            <numerusform>... and %n more.</numerusform>
            <numerusform>... and %n more.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) could not be deleted.</source>
        <translation>
            <numerusform>%n file could not be deleted.</numerusform>
            <numerusform>%n files could not be deleted.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n folder(s) could not be read.</source>
        <translation>
            <numerusform>%n folder could not be read.</numerusform>
            <numerusform>%n folders could not be read.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The type database holds %n mistake(s).</source>
        <translation>
            <numerusform>The type database holds %n mistake.</numerusform>
            <numerusform>The type database holds %n mistakes.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n types added: %1</source>
        <extracomment>%1 lists the types added, such as *.tmp, *.bak</extracomment>
        <translation>
            <numerusform>%n type added: %1</numerusform>
            <numerusform>%n types added: %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Add these %n types to the %1 list?</source>
        <translation>
            <numerusform>Add this %n type to the %1 list?</numerusform>
            <numerusform>Add these %n types to the %1 list?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>  %n patterns; a file is taken when any one of them matches its name:</source>
        <translation>
            <numerusform>  %n pattern; a file is taken when it matches its name:</numerusform>
            <numerusform>  %n patterns; a file is taken when any one of them matches its name:</numerusform>
        </translation>
    </message>
</context>
</TS>
