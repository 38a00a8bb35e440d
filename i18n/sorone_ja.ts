<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>CSoroneApp</name>
    <message>
        <source>sorone: no display to show the window on (no Wayland or X11 session found)</source>
        <translation>sorone: ウィンドウを表示するディスプレイがありません (Wayland も X11 のセッションも見つかりません)</translation>
    </message>
</context>
<context>
    <name>CSoroneDlg</name>
    <message>
        <source>Zoom &amp;In</source>
        <translation>拡大(&amp;I)</translation>
    </message>
    <message>
        <source>Zoom &amp;Out</source>
        <translation>縮小(&amp;O)</translation>
    </message>
    <message>
        <source>O&amp;riginal Size</source>
        <translation>元のサイズ(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Stop Reading</source>
        <translation>読み上げを停止(&amp;S)</translation>
    </message>
</context>
<context>
    <name>ChartLabels</name>
    <message>
        <source>Show Ka&amp;takana</source>
        <translation>カタカナで表示(&amp;T)</translation>
    </message>
    <message>
        <source>Show Roma&amp;ji</source>
        <translation>ローマ字を表示(&amp;J)</translation>
    </message>
</context>
<context>
    <name>QuizSession</name>
    <message>
        <source>&amp;Quiz</source>
        <translation>聞き取りクイズ(&amp;Q)</translation>
    </message>
    <message>
        <source>Re&amp;play Kana</source>
        <translation>もう一度聞く(&amp;P)</translation>
    </message>
    <message>
        <source>Stop Qui&amp;z</source>
        <translation>クイズを終了(&amp;Z)</translation>
    </message>
</context>
<context>
    <name>QuizResultDlg</name>
    <message>
        <source>Quiz Results</source>
        <translation>クイズの結果</translation>
    </message>
    <message>
        <source>Score: %1/%2</source>
        <translation>得点: %1/%2</translation>
    </message>
    <message>
        <source>No kana missed</source>
        <translation>間違えた仮名はありません</translation>
    </message>
    <message>
        <source>Most often missed: %1 (%2)</source>
        <translation>いちばん多く間違えた仮名: %1 (%2)</translation>
    </message>
    <message>
        <source>Most often missed: %1</source>
        <translation>いちばん多く間違えた仮名: %1</translation>
    </message>
    <message>
        <source>Best score: %1/%2 (new)</source>
        <translation>最高得点: %1/%2 (新記録)</translation>
    </message>
    <message>
        <source>Best score: %1/%2</source>
        <translation>最高得点: %1/%2</translation>
    </message>
</context>
<context>
    <name>ChartToolTips</name>
    <message>
        <source>The question sound, for characters without a sound</source>
        <translation>音のない文字に使う「？」の音</translation>
    </message>
    <message>
        <source>Read the text aloud (Enter)</source>
        <translation>文章を読み上げる (Enter)</translation>
    </message>
    <message>
        <source>When pressed, reading aloud shows the reading in the box</source>
        <translation>押すと、読み上げるときに読みを入力欄に表示する</translation>
    </message>
    <message>
        <source>Japanese text to read aloud; text files can be dropped on the window</source>
        <translation>読み上げる日本語の文章。テキストファイルをウィンドウにドロップしても読み上げる</translation>
    </message>
</context>
<context>
    <name>NaturalChart</name>
    <message>
        <source>sorone2005 - 濁音・半濁音・拗音</source>
        <translation>sorone2005 - 濁音・半濁音・拗音</translation>
    </message>
    <message>
        <source>カタカナ</source>
        <translation>カタカナ</translation>
    </message>
</context>
<context>
    <name>NaturalVoicing</name>
    <message>
        <source>&amp;Natural Voicing</source>
        <translation>自然な読み(&amp;N)</translation>
    </message>
    <message>
        <source>Chart of &amp;Voiced and Combined Kana...</source>
        <translation>濁音・拗音の表(&amp;K)...</translation>
    </message>
</context>
<context>
    <name>ReadingMarks</name>
    <message>
        <source>&amp;Light the Chart While Reading</source>
        <translation>読み上げ中に表を光らせる(&amp;L)</translation>
    </message>
</context>
<context>
    <name>DropStatus</name>
    <message>
        <source>Reading %1: %2%</source>
        <translation>%1 を読み込み中: %2%</translation>
    </message>
    <message>
        <source>Reading %1: %2 MB</source>
        <translation>%1 を読み込み中: %2 MB</translation>
    </message>
    <message>
        <source>%1 was cut: only its first GiB is read</source>
        <translation>%1 は途中で切れています: 最初の 1 GiB だけを読みます</translation>
    </message>
</context>
</TS>
