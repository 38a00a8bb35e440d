#pragma once
// The romaji of the chart's kana, by clip index: clips 0 to 47 in the chart's order (あ い う え
// お, か ... こ, ..., や い ゆ え よ, ら ... ろ, わ を ん), in modified Hepburn: し "shi", ち
// "chi", つ "tsu", ふ "fu", ん "n". The や column's い and え (clips 36 and 38) are "i" and "e".
// Clip 48, the question sound, and any index outside 0 to 47 have none (an empty string).

#include <string>
#include <string_view>

// The sound: を is "o".
std::string_view ClipRomaji(int nClip);
// As a label for a learner: を, which sounds "o" but is typed and often written "wo", is
// "o (wo)"; every other kana is its ClipRomaji.
std::string_view ClipRomajiLabel(int nClip);

// The modified Hepburn romaji of a short run of kana, hiragana or katakana alike (code points):
// が "ga", きゃ "kya", じゃ "ja", ちゃ "cha", ぢ "ji", づ "zu", ゔ "vu", を "o". A small vowel
// takes the place of the vowel before it, as loanwords write it: ファ "fa", ティ "ti", トゥ
// "tu", シェ "she", ツァ "tsa", ヴァ "va"; after a bare vowel it makes a glide: ウィ "wi", イェ
// "ye"; クァ is "kwa". A small ゃ ゅ ょ joins the kana before it (テュ "tyu"). っ doubles the
// consonant after it (っち "tchi"; a っ with no consonant after it has no romaji), ん before a
// vowel or y is "n'", ー repeats the vowel before it. Characters that are no kana are skipped.
std::string KanaRomaji(std::u32string_view kana);

// The romaji of natural clip nClip (reading/natural_clips.h), made from the kana it voices:
// が "ga", きゃ "kya", ファ "fa", ヴ "vu". The pause (clip 49, っ alone) and an index that is no
// natural clip have none (an empty string).
std::string NaturalClipRomaji(int nClip);
