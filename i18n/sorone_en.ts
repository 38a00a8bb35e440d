<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>CSoroneApp</name>
    <message>
        <source>sorone: no display to show the window on (no Wayland or X11 session found)</source>
        <translation>sorone: no display to show the window on (no Wayland or X11 session found)</translation>
    </message>
</context>
<context>
    <name>CSoroneDlg</name>
    <message>
        <source>Zoom &amp;In</source>
        <translation>Zoom &amp;In</translation>
    </message>
    <message>
        <source>Zoom &amp;Out</source>
        <translation>Zoom &amp;Out</translation>
    </message>
    <message>
        <source>O&amp;riginal Size</source>
        <translation>O&amp;riginal Size</translation>
    </message>
    <message>
        <source>&amp;Stop Reading</source>
        <translation>&amp;Stop Reading</translation>
    </message>
</context>
<context>
    <name>ChartLabels</name>
    <message>
        <source>Show Ka&amp;takana</source>
        <translation>Show Ka&amp;takana</translation>
    </message>
    <message>
        <source>Show Roma&amp;ji</source>
        <translation>Show Roma&amp;ji</translation>
    </message>
</context>
<context>
    <name>QuizSession</name>
    <message>
        <source>&amp;Quiz</source>
        <translation>&amp;Quiz</translation>
    </message>
    <message>
        <source>Re&amp;play Kana</source>
        <translation>Re&amp;play Kana</translation>
    </message>
    <message>
        <source>Stop Qui&amp;z</source>
        <translation>Stop Qui&amp;z</translation>
    </message>
</context>
<context>
    <name>QuizResultDlg</name>
    <message>
        <source>Quiz Results</source>
        <translation>Quiz Results</translation>
    </message>
    <message>
        <source>Score: %1/%2</source>
        <translation>Score: %1/%2</translation>
    </message>
    <message>
        <source>No kana missed</source>
        <translation>No kana missed</translation>
    </message>
    <message>
        <source>Most often missed: %1 (%2)</source>
        <translation>Most often missed: %1 (%2)</translation>
    </message>
    <message>
        <source>Most often missed: %1</source>
        <translation>Most often missed: %1</translation>
    </message>
    <message>
        <source>Best score: %1/%2 (new)</source>
        <translation>Best score: %1/%2 (new)</translation>
    </message>
    <message>
        <source>Best score: %1/%2</source>
        <translation>Best score: %1/%2</translation>
    </message>
</context>
<context>
    <name>ChartToolTips</name>
    <message>
        <source>The question sound, for characters without a sound</source>
        <translation>The question sound, for characters without a sound</translation>
    </message>
    <message>
        <source>Read the text aloud (Enter)</source>
        <translation>Read the text aloud (Enter)</translation>
    </message>
    <message>
        <source>When pressed, reading aloud shows the reading in the box</source>
        <translation>When pressed, reading aloud shows the reading in the box</translation>
    </message>
    <message>
        <source>Japanese text to read aloud; text files can be dropped on the window</source>
        <translation>Japanese text to read aloud; text files can be dropped on the window</translation>
    </message>
    <message>
        <source>Question sound</source>
        <translation>Question sound</translation>
    </message>
    <message>
        <source>Read aloud</source>
        <translation>Read aloud</translation>
    </message>
    <message>
        <source>Show the reading</source>
        <translation>Show the reading</translation>
    </message>
    <message>
        <source>Text to read</source>
        <translation>Text to read</translation>
    </message>
    <message>
        <source>When pressed, the chart shows the katakana loanword pairs</source>
        <translation>When pressed, the chart shows the katakana loanword pairs</translation>
    </message>
</context>
<context>
    <name>NaturalChart</name>
    <message>
        <source>sorone2005 - 濁音・半濁音・拗音</source>
        <translation>sorone2005 - Voiced and Combined Kana</translation>
    </message>
    <message>
        <source>カタカナ</source>
        <translation>Katakana</translation>
    </message>
</context>
<context>
    <name>NaturalVoicing</name>
    <message>
        <source>&amp;Natural Voicing</source>
        <translation>&amp;Natural Voicing</translation>
    </message>
    <message>
        <source>Chart of &amp;Voiced and Combined Kana...</source>
        <translation>Chart of &amp;Voiced and Combined Kana...</translation>
    </message>
</context>
<context>
    <name>ReadingMarks</name>
    <message>
        <source>&amp;Light the Chart While Reading</source>
        <translation>&amp;Light the Chart While Reading</translation>
    </message>
</context>
<context>
    <name>CreditsDlg</name>
    <message>
        <source>Version and Credits</source>
        <translation>Version and Credits</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Licence</source>
        <translation>Licence</translation>
    </message>
    <message>
        <source>The program is under the MIT licence.</source>
        <translation>The program is under the MIT licence.</translation>
    </message>
    <message>
        <source>Voice</source>
        <translation>Voice</translation>
    </message>
    <message>
        <source>The kana recordings were made with Open JTalk and the HTS voice &quot;Mei&quot; (normal style), Copyright (c) 2009-2013 Nagoya Institute of Technology, Department of Computer Science, released by the MMDAgent Project Team under the Creative Commons Attribution 3.0 licence.</source>
        <translation>The kana recordings were made with Open JTalk and the HTS voice &quot;Mei&quot; (normal style), Copyright (c) 2009-2013 Nagoya Institute of Technology, Department of Computer Science, released by the MMDAgent Project Team under the Creative Commons Attribution 3.0 licence.</translation>
    </message>
    <message>
        <source>Dictionaries</source>
        <translation>Dictionaries</translation>
    </message>
    <message>
        <source>Readings of kanji come from MeCab (BSD, LGPL or GPL) with UniDic when it is installed (BSD, LGPL or GPL; National Institute for Japanese Language and Linguistics), or else the IPA dictionary (its own licence; Information-technology Promotion Agency, Japan).</source>
        <translation>Readings of kanji come from MeCab (BSD, LGPL or GPL) with UniDic when it is installed (BSD, LGPL or GPL; National Institute for Japanese Language and Linguistics), or else the IPA dictionary (its own licence; Information-technology Promotion Agency, Japan).</translation>
    </message>
    <message>
        <source>KANJIDIC</source>
        <translation>KANJIDIC</translation>
    </message>
    <message>
        <source>Kanji that no dictionary word reads are read from KANJIDIC, the property of the Electronic Dictionary Research and Development Group, used in conformance with its licence (Creative Commons Attribution-ShareAlike 3.0).</source>
        <translation>Kanji that no dictionary word reads are read from KANJIDIC, the property of the Electronic Dictionary Research and Development Group, used in conformance with its licence (Creative Commons Attribution-ShareAlike 3.0).</translation>
    </message>
    <message>
        <source>KanjiVG</source>
        <translation>KanjiVG</translation>
    </message>
    <message>
        <source>The kana stroke data come from KanjiVG, Copyright (C) Ulrich Apel, under the Creative Commons Attribution-ShareAlike 3.0 licence.</source>
        <translation>The kana stroke data come from KanjiVG, Copyright (C) Ulrich Apel, under the Creative Commons Attribution-ShareAlike 3.0 licence.</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>The window's font is IPAPGothic (IPA Font Licence).</source>
        <translation>The window's font is IPAPGothic (IPA Font Licence).</translation>
    </message>
    <message>
        <source>Handwriting</source>
        <translation>Handwriting</translation>
    </message>
    <message>
        <source>Handwriting is recognised by Zinnia, Copyright (C) 2008-2009 Taku Kudo, under the BSD licence.</source>
        <translation>Handwriting is recognised by Zinnia, Copyright (C) 2008-2009 Taku Kudo, under the BSD licence.</translation>
    </message>
    <message>
        <source>Qt</source>
        <translation>Qt</translation>
    </message>
    <message>
        <source>The windows are made with the Qt toolkit, used under the GNU LGPL 3.</source>
        <translation>The windows are made with the Qt toolkit, used under the GNU LGPL 3.</translation>
    </message>
    <message>
        <source>Choice of readings</source>
        <translation>Choice of readings</translation>
    </message>
    <message>
        <source>The weights that choose among the readings are learned from jsut-label (the readings of the JSUT corpus) and are under CC BY-SA 4.0, as jsut-label is.</source>
        <translation>The weights that choose among the readings are learned from jsut-label (the readings of the JSUT corpus) and are under CC BY-SA 4.0, as jsut-label is.</translation>
    </message>
    <message>
        <source>Version and Credits...</source>
        <translation>Version and Credits...</translation>
    </message>
</context>
<context>
    <name>Resources</name>
    <message>
        <source>SORONEのZELKA情報(&amp;A)...</source>
        <translation>&amp;About SORONE (ZELKA)...</translation>
    </message>
    <message>
        <source>五十音図の音を聞く学習用プログラム</source>
        <translation>A study program to hear the sounds of the kana chart</translation>
    </message>
    <message>
        <source>話す五十音図 sorone2005</source>
        <translation>Talking Kana Chart sorone2005</translation>
    </message>
</context>
<context>
    <name>VoiceChoice</name>
    <message>
        <source>Cl&amp;ear Voice</source>
        <translation>Cl&amp;ear Voice</translation>
    </message>
    <message>
        <source>Slo&amp;w Voice</source>
        <translation>Slo&amp;w Voice</translation>
    </message>
</context>
<context>
    <name>DropStatus</name>
    <message>
        <source>Reading %1: %2%</source>
        <translation>Reading %1: %2%</translation>
    </message>
    <message>
        <source>Reading %1: %2 MB</source>
        <translation>Reading %1: %2 MB</translation>
    </message>
    <message>
        <source>%1 was cut: only its first GiB is read</source>
        <translation>%1 was cut: only its first GiB is read</translation>
    </message>
</context>
<context>
    <name>EditBox</name>
    <message>
        <source>&amp;Window</source>
        <translation>&amp;Window</translation>
    </message>
</context>
</TS>
