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
    <message>
        <source>Question sound</source>
        <translation>「？」の音</translation>
    </message>
    <message>
        <source>Read aloud</source>
        <translation>読み上げ</translation>
    </message>
    <message>
        <source>Show the reading</source>
        <translation>読みを表示</translation>
    </message>
    <message>
        <source>Text to read</source>
        <translation>読み上げる文章</translation>
    </message>
    <message>
        <source>When pressed, the chart shows the katakana loanword pairs</source>
        <translation>押すと、外来語のカタカナの組み合わせを表示する</translation>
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
    <name>CreditsDlg</name>
    <message>
        <source>Version and Credits</source>
        <translation>バージョンとクレジット</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>バージョン %1</translation>
    </message>
    <message>
        <source>Licence</source>
        <translation>ライセンス</translation>
    </message>
    <message>
        <source>The program is under the MIT licence.</source>
        <translation>このプログラムは MIT ライセンスで配布されています。</translation>
    </message>
    <message>
        <source>Voice</source>
        <translation>音声</translation>
    </message>
    <message>
        <source>The kana recordings were made with Open JTalk and the HTS voice &quot;Mei&quot; (normal style), Copyright (c) 2009-2013 Nagoya Institute of Technology, Department of Computer Science, released by the MMDAgent Project Team under the Creative Commons Attribution 3.0 licence.</source>
        <translation>仮名の録音は Open JTalk と HTS 音声「Mei」(normal) で作りました。Copyright (c) 2009-2013 名古屋工業大学 情報工学科。MMDAgent Project Team によりクリエイティブ・コモンズ 表示 3.0 ライセンスで公開されています。</translation>
    </message>
    <message>
        <source>Dictionaries</source>
        <translation>辞書</translation>
    </message>
    <message>
        <source>Readings of kanji come from MeCab (BSD, LGPL or GPL) with UniDic when it is installed (BSD, LGPL or GPL; National Institute for Japanese Language and Linguistics), or else the IPA dictionary (its own licence; Information-technology Promotion Agency, Japan).</source>
        <translation>漢字の読みは MeCab (BSD、LGPL、GPL) によります。辞書はインストールされていれば UniDic (BSD、LGPL、GPL。国立国語研究所)、なければ IPA 辞書 (独自のライセンス。情報処理推進機構) です。</translation>
    </message>
    <message>
        <source>KANJIDIC</source>
        <translation>KANJIDIC</translation>
    </message>
    <message>
        <source>Kanji that no dictionary word reads are read from KANJIDIC, the property of the Electronic Dictionary Research and Development Group, used in conformance with its licence (Creative Commons Attribution-ShareAlike 3.0).</source>
        <translation>辞書の単語で読めない漢字は KANJIDIC で読みます。KANJIDIC は Electronic Dictionary Research and Development Group の所有物で、そのライセンス (クリエイティブ・コモンズ 表示-継承 3.0) に従って使用しています。</translation>
    </message>
    <message>
        <source>KanjiVG</source>
        <translation>KanjiVG</translation>
    </message>
    <message>
        <source>The kana stroke data come from KanjiVG, Copyright (C) Ulrich Apel, under the Creative Commons Attribution-ShareAlike 3.0 licence.</source>
        <translation>仮名の筆順データは KanjiVG によります。Copyright (C) Ulrich Apel。クリエイティブ・コモンズ 表示-継承 3.0 ライセンス。</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>フォント</translation>
    </message>
    <message>
        <source>The window's font is IPAPGothic (IPA Font Licence).</source>
        <translation>ウィンドウのフォントは IPAPゴシック (IPA フォントライセンス) です。</translation>
    </message>
    <message>
        <source>Handwriting</source>
        <translation>手書き認識</translation>
    </message>
    <message>
        <source>Handwriting is recognised by Zinnia, Copyright (C) 2008-2009 Taku Kudo, under the BSD licence.</source>
        <translation>手書き文字は Zinnia で認識します。Copyright (C) 2008-2009 Taku Kudo。BSD ライセンス。</translation>
    </message>
    <message>
        <source>Qt</source>
        <translation>Qt</translation>
    </message>
    <message>
        <source>The windows are made with the Qt toolkit, used under the GNU LGPL 3.</source>
        <translation>ウィンドウは Qt ツールキットで作られています。GNU LGPL 3 に従って使用しています。</translation>
    </message>
    <message>
        <source>Choice of readings</source>
        <translation>読みの選択</translation>
    </message>
    <message>
        <source>The weights that choose among the readings are learned from jsut-label (the readings of the JSUT corpus) and are under CC BY-SA 4.0, as jsut-label is.</source>
        <translation>読みを選ぶ重みは jsut-label (JSUT コーパスの読み) から学習したもので、jsut-label と同じく CC BY-SA 4.0 で配布されています。</translation>
    </message>
    <message>
        <source>Version and Credits...</source>
        <translation>バージョンとクレジット...</translation>
    </message>
</context>
<context>
    <name>Resources</name>
    <message>
        <source>SORONEのZELKA情報(&amp;A)...</source>
        <translation>SORONEのZELKA情報(&amp;A)...</translation>
    </message>
    <message>
        <source>五十音図の音を聞く学習用プログラム</source>
        <translation>五十音図の音を聞く学習用プログラム</translation>
    </message>
    <message>
        <source>話す五十音図 sorone2005</source>
        <translation>話す五十音図 sorone2005</translation>
    </message>
</context>
<context>
    <name>StudyMenu</name>
    <message>
        <source>Stud&amp;y Choice...</source>
        <translation>学習する範囲(&amp;Y)...</translation>
    </message>
    <message>
        <source>Reading &amp;Drill</source>
        <translation>読みの練習(&amp;D)</translation>
    </message>
    <message>
        <source>Pro&amp;gress...</source>
        <translation>学習の記録(&amp;G)...</translation>
    </message>
    <message>
        <source>Tint Chart &amp;by Mastery</source>
        <translation>覚え具合で表に色を付ける(&amp;B)</translation>
    </message>
</context>
<context>
    <name>QuizSession</name>
    <message>
        <source>%1 — Quiz %2 / %3, score %4</source>
        <translation>%1 — クイズ %2 / %3、得点 %4</translation>
    </message>
</context>
<context>
    <name>QuizResultDlg</name>
    <message>
        <source>Missed: %1</source>
        <translation>間違えた仮名: %1</translation>
    </message>
</context>
<context>
    <name>StudyChoiceDlg</name>
    <message>
        <source>Study Choice</source>
        <translation>学習する範囲</translation>
    </message>
    <message>
        <source>Rows</source>
        <translation>行</translation>
    </message>
    <message>
        <source>&amp;First Five Rows</source>
        <translation>最初の5行(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;All Rows</source>
        <translation>すべての行(&amp;A)</translation>
    </message>
    <message>
        <source>Script</source>
        <translation>文字</translation>
    </message>
    <message>
        <source>&amp;Hiragana</source>
        <translation>ひらがな(&amp;H)</translation>
    </message>
    <message>
        <source>&amp;Katakana</source>
        <translation>カタカナ(&amp;K)</translation>
    </message>
    <message>
        <source>Kana</source>
        <translation>仮名</translation>
    </message>
    <message>
        <source>&amp;Basic</source>
        <translation>清音(&amp;B)</translation>
    </message>
    <message>
        <source>&amp;Voiced</source>
        <translation>濁音・半濁音(&amp;V)</translation>
    </message>
    <message>
        <source>&amp;Combined</source>
        <translation>拗音(&amp;C)</translation>
    </message>
    <message>
        <source>Voiced and combined kana need natural voicing</source>
        <translation>濁音と拗音には「自然な読み」が必要です</translation>
    </message>
    <message>
        <source>&amp;Questions per round:</source>
        <translation>1回の問題数(&amp;Q):</translation>
    </message>
</context>
<context>
    <name>ReadingDrillDlg</name>
    <message>
        <source>Reading Drill</source>
        <translation>読みの練習</translation>
    </message>
    <message>
        <source>Type its romaji, then Enter</source>
        <translation>ローマ字を入力して Enter</translation>
    </message>
    <message>
        <source>Romaji</source>
        <translation>ローマ字</translation>
    </message>
    <message>
        <source>%1 / %2</source>
        <translation>%1 / %2</translation>
    </message>
    <message>
        <source>Score: %1</source>
        <translation>得点: %1</translation>
    </message>
    <message>
        <source>Nothing to ask: choose more kana in Study Choice.</source>
        <translation>出題する仮名がありません。「学習する範囲」で選んでください。</translation>
    </message>
    <message>
        <source>Reading Drill — round running</source>
        <translation>読みの練習 — 出題中</translation>
    </message>
    <message>
        <source>Type the romaji and press Enter. Escape ends the drill.</source>
        <translation>ローマ字を入力して Enter を押します。Esc で終わります。</translation>
    </message>
    <message>
        <source>Press Enter for the next kana.</source>
        <translation>Enter で次の仮名へ進みます。</translation>
    </message>
    <message>
        <source>Score: %1 / %2</source>
        <translation>得点: %1 / %2</translation>
    </message>
    <message>
        <source>No kana missed.</source>
        <translation>間違えた仮名はありません。</translation>
    </message>
    <message>
        <source>Missed: %1</source>
        <translation>間違えた仮名: %1</translation>
    </message>
    <message>
        <source>Enter starts another round; Escape closes.</source>
        <translation>Enter でもう一度、Esc で閉じます。</translation>
    </message>
</context>
<context>
    <name>ProgressDlg</name>
    <message>
        <source>%1 %2/%3 missed</source>
        <translation>%1 %3回中%2回間違い</translation>
    </message>
    <message>
        <source>No kana missed yet.</source>
        <translation>まだ間違えた仮名はありません。</translation>
    </message>
    <message>
        <source>Nothing due today.</source>
        <translation>今日復習する仮名はありません。</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>学習の記録</translation>
    </message>
    <message>
        <source>Answers and accuracy per day</source>
        <translation>日ごとの回答数と正答率</translation>
    </message>
    <message>
        <source>Answers</source>
        <translation>回答数</translation>
    </message>
    <message>
        <source>Right (%)</source>
        <translation>正答率 (%)</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>正答率</translation>
    </message>
    <message>
        <source>&lt;b&gt;Weakest kana&lt;/b&gt;</source>
        <translation>&lt;b&gt;苦手な仮名&lt;/b&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;Due today&lt;/b&gt;</source>
        <translation>&lt;b&gt;今日の復習&lt;/b&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;Chart tint&lt;/b&gt;</source>
        <translation>&lt;b&gt;表の色&lt;/b&gt;</translation>
    </message>
    <message>
        <source>&amp;Export CSV...</source>
        <translation>CSV に書き出す(&amp;E)...</translation>
    </message>
    <message>
        <source>Export History</source>
        <translation>記録の書き出し</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV ファイル (*.csv)</translation>
    </message>
    <message>
        <source>%1 could not be written.</source>
        <translation>%1 に書き込めませんでした。</translation>
    </message>
</context>
<context>
    <name>MasteryTint</name>
    <message>
        <source>New</source>
        <translation>未学習</translation>
    </message>
    <message>
        <source>Learning</source>
        <translation>学習中</translation>
    </message>
    <message>
        <source>Familiar</source>
        <translation>慣れてきた</translation>
    </message>
    <message>
        <source>Known</source>
        <translation>覚えた</translation>
    </message>
    <message>
        <source>Mastered</source>
        <translation>身に付いた</translation>
    </message>
</context>
<context>
    <name>VoiceChoice</name>
    <message>
        <source>Cl&amp;ear Voice</source>
        <translation>はっきりした声(&amp;E)</translation>
    </message>
    <message>
        <source>Slo&amp;w Voice</source>
        <translation>ゆっくりした声(&amp;W)</translation>
    </message>
</context>
<context>
    <name>WritingWindow</name>
    <message>
        <source>Write &amp;Kana...</source>
        <translation>仮名の書き方(&amp;H)...</translation>
    </message>
    <message>
        <source>Writing</source>
        <translation>書き方</translation>
    </message>
    <message>
        <source>Replay</source>
        <translation>もう一度</translation>
    </message>
    <message>
        <source>Draw the strokes again (F5)</source>
        <translation>筆順をもう一度描く (F5)</translation>
    </message>
    <message>
        <source>Step</source>
        <translation>一画ずつ</translation>
    </message>
    <message>
        <source>One stroke at a time: Space draws the next</source>
        <translation>一画ずつ: スペースで次の画</translation>
    </message>
    <message>
        <source>Next Stroke</source>
        <translation>次の画</translation>
    </message>
    <message>
        <source>Write the kana shown</source>
        <translation>表示されたかなを書く</translation>
    </message>
    <message>
        <source>Write the kana you hear</source>
        <translation>聞こえたかなを書く</translation>
    </message>
    <message>
        <source>Write the kana for the romaji</source>
        <translation>ローマ字のかなを書く</translation>
    </message>
    <message>
        <source>Katakana</source>
        <translation>カタカナ</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>判定</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>一画戻す</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>消す</translation>
    </message>
    <message>
        <source>New Kana</source>
        <translation>次のかな</translation>
    </message>
    <message>
        <source>Handwriting recognition is off: the model was refused (%1). Strokes are checked against the stroke order alone.</source>
        <translation>手書き認識は使えません: モデルを読み込めませんでした (%1)。筆順だけを確かめます。</translation>
    </message>
    <message>
        <source>1 stroke</source>
        <translation>1画</translation>
    </message>
    <message>
        <source>%1 strokes</source>
        <translation>%1画</translation>
    </message>
    <message>
        <source>The stroke table has no strokes for &quot;%1&quot;.</source>
        <translation>「%1」の筆順はありません。</translation>
    </message>
    <message>
        <source>Write %1 in the square.</source>
        <translation>枠の中に %1 を書いてください。</translation>
    </message>
    <message>
        <source>Write the kana you hear (R plays it again).</source>
        <translation>聞こえたかなを書いてください (R でもう一度)。</translation>
    </message>
    <message>
        <source>Write the %1 for &quot;%2&quot;.</source>
        <translation>「%2」の%1を書いてください。</translation>
    </message>
    <message>
        <source>katakana</source>
        <translation>カタカナ</translation>
    </message>
    <message>
        <source>hiragana</source>
        <translation>ひらがな</translation>
    </message>
    <message>
        <source>left to right</source>
        <translation>左から右へ</translation>
    </message>
    <message>
        <source>right to left</source>
        <translation>右から左へ</translation>
    </message>
    <message>
        <source>top to bottom</source>
        <translation>上から下へ</translation>
    </message>
    <message>
        <source>bottom to top</source>
        <translation>下から上へ</translation>
    </message>
    <message>
        <source>down to the left</source>
        <translation>左下へ</translation>
    </message>
    <message>
        <source>down to the right</source>
        <translation>右下へ</translation>
    </message>
    <message>
        <source>up to the left</source>
        <translation>左上へ</translation>
    </message>
    <message>
        <source>up to the right</source>
        <translation>右上へ</translation>
    </message>
    <message>
        <source>%1 has %2; you wrote %3.</source>
        <translation>%1 は%2です。%3画で書きました。</translation>
    </message>
    <message>
        <source>Stroke %1 was drawn before stroke %2.</source>
        <translation>%1画目を%2画目より先に書きました。</translation>
    </message>
    <message>
        <source>The last stroke goes %1.</source>
        <translation>最後の画は%1書きます。</translation>
    </message>
    <message>
        <source>Stroke %1 goes %2.</source>
        <translation>%1画目は%2書きます。</translation>
    </message>
    <message>
        <source>Right: %1, its strokes in order.</source>
        <translation>正解: %1、筆順も正しいです。</translation>
    </message>
    <message>
        <source>That looks like %1, not %2.</source>
        <translation>%2 ではなく %1 に見えます。</translation>
    </message>
    <message>
        <source>That does not look like %1.</source>
        <translation>%1 に見えません。</translation>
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
<context>
    <name>EditBox</name>
    <message>
        <source>&amp;Window</source>
        <translation>ウィンドウ(&amp;W)</translation>
    </message>
</context>
</TS>
