#pragma once
// The romaji of the chart's kana, by clip index: clips 0 to 47 in the chart's order (あ い う え
// お, か ... こ, ..., や い ゆ え よ, ら ... ろ, わ を ん), in modified Hepburn: し "shi", ち
// "chi", つ "tsu", ふ "fu", ん "n". The や column's い and え (clips 36 and 38) are "i" and "e".
// Clip 48, the question sound, and any index outside 0 to 47 have none (an empty string).

#include <string_view>

// The sound: を is "o".
std::string_view ClipRomaji(int nClip);
// As a label for a learner: を, which sounds "o" but is typed and often written "wo", is
// "o (wo)"; every other kana is its ClipRomaji.
std::string_view ClipRomajiLabel(int nClip);
