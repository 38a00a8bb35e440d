#pragma once
// Sets of sentences with their human readings, as the reading bench measures and the choice's
// training learns from them: ID:sentence with ruby, 漢字(かんじ) (the reading as written), or
// ID:sentence, a tab and the reading as pronounced (jsut-label's kana), which is compared folded.

#include <memory>
#include <string>
#include <vector>

#include "conversion/kana_reading.h"

struct SetSentence {
    std::string id;        // BASIC5000_0042
    std::string text;      // the sentence as the engine is given it
    std::string expected;  // its reading, folded for a pronounced set
    bool pronounced = false;
};

// The sentences of the set at path; a sentence of a pronounced set that holds digits is left
// out (digits stay digits in the reading, and such a set reads them out) and counted in
// withDigits. False when the file cannot be read.
bool ReadSentenceSet(const std::string& path, std::vector<SetSentence>& sentences, int& withDigits);

// A reading as the sentence's set writes it: folded for a pronounced set (see Fold).
std::string AsTheSetWrites(const SetSentence& sentence, const std::string& reading);

// A reading folded so that one written as pronounced (は read わ written わ, へ え, を お, long
// vowels as ー, えい as ええ, おう as おお, 言う as ゆう, づ ず, ぢ じ, katakana as hiragana, ヴ as
// ゔ) compares with one written as the kana of the words. Punctuation and spaces are dropped;
// kanji and everything else stay.
std::string Fold(const std::string& reading);

// The number of a sentence's ID (BASIC5000_0042: 42), or -1 for an ID without one.
long IdNumber(const std::string& id);

// For the tools that learn from a set: the engine of dictionary ("unidic" or "ipadic") as the
// program opens it by default but without a second opinion (KanaReadingEngine::SecondOpinion),
// its choice among candidates on or off, and the sentences of the set at path. False, with one
// line on stderr, when either cannot be had.
bool OpenForLearning(const std::string& dictionary, bool choice, const std::string& path,
                     std::unique_ptr<KanaReadingEngine>& engine,
                     std::vector<SetSentence>& sentences, int& withDigits);
