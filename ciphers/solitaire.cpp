/*
 * Turns a keyed deck into a stream of shifts and applies it to letters, added to encipher and
 * subtracted to decipher. Each text call reduces its input to capitals and builds and keys its own
 * deck, so nothing carries over between calls. The deck changes with every value drawn, so the
 * values must be taken once per letter and in text order.
 */
#include "ciphers/solitaire.h"

#include <algorithm>
#include <numeric>

#include "ciphers/cipher_text.h"

namespace zelkor {
namespace {

constexpr char kSuits[] = "KCHP";
constexpr const char* kRanks[] = {"2", "3", "4", "5", "6", "7", "8", "9", "10", "B", "D", "K", "A"};

// A card's value for counting: either joker counts 53.
int CountValue(uint8_t card) { return card > 53 ? 53 : card; }

// A passphrase character's number: letters 1 to 26, the blank 32, else none.
int PassphraseNumber(char c) {
  const char u = AsciiUpper(c);
  if (u >= 'A' && u <= 'Z') return u - 'A' + 1;
  return c == ' ' ? 32 : -1;
}

std::string LettersOnly(std::string_view text) {
  std::string letters;
  for (char c : text) {
    const char u = AsciiUpper(c);
    if (u >= 'A' && u <= 'Z') letters += u;
  }
  return letters;
}

// Shifts each letter by its keystream value (sign +1 or -1) and groups by five.
std::optional<std::string> RunSolitaire(std::string_view key, std::string letters, int sign) {
  TSolitaireDeck deck;
  if (!deck.Key(key)) return std::nullopt;
  std::string out;
  out.reserve(letters.size() + letters.size() / 5 + 1);
  for (size_t i = 0; i < letters.size(); ++i) {
    const int number = letters[i] - 'A' + 1;
    // The subtraction can fall below zero: C less 5 is 2 - 5 = -3, which has to wrap to 23, the
    // letter X.
    const int shifted = static_cast<int>(FloorMod(number - 1 + sign * deck.NextValue(), 26));
    out += static_cast<char>('A' + shifted);
    if (i % 5 == 4) out += ' ';
  }
  return out;
}

}  // namespace

std::string SolitaireCardName(int value) {
  if (value == TSolitaireDeck::kJokerA) return "J1";
  if (value == TSolitaireDeck::kJokerB) return "J2";
  if (value < 1 || value > 52) return {};
  return std::string(1, kSuits[(value - 1) / 13]) + kRanks[(value - 1) % 13];
}

TSolitaireDeck::TSolitaireDeck() { std::iota(cards_.begin(), cards_.end(), uint8_t{1}); }

void TSolitaireDeck::MoveDown(uint8_t card) {
  const auto at = std::find(cards_.begin(), cards_.end(), card);
  if (at + 1 != cards_.end()) {
    std::iter_swap(at, at + 1);
  } else {
    // From the bottom it goes just below the top card.
    std::rotate(cards_.begin() + 1, cards_.end() - 1, cards_.end());
  }
}

void TSolitaireDeck::TripleCut() {
  const auto a = std::find(cards_.begin(), cards_.end(), kJokerA);
  const auto b = std::find(cards_.begin(), cards_.end(), kJokerB);
  // Either joker may lie higher, so the cut goes by position and not by which joker it is.
  const auto first = std::min(a, b), second = std::max(a, b);
  // below the second joker | first .. second | above the first joker
  std::array<uint8_t, kCards> cut;
  auto out = std::copy(second + 1, cards_.end(), cut.begin());
  out = std::copy(first, second + 1, out);
  std::copy(cards_.begin(), first, out);
  cards_ = cut;
}

void TSolitaireDeck::CountCut(int n) {
  // The bottom card stays in place, so only 53 cards rotate. A joker at the bottom counts 53, a
  // full turn that changes nothing.
  if (n <= 0 || n >= kCards - 1) return;
  std::rotate(cards_.begin(), cards_.begin() + n, cards_.end() - 1);
}

void TSolitaireDeck::Step() {
  MoveDown(kJokerA);
  MoveDown(kJokerB);
  MoveDown(kJokerB);
  TripleCut();
  CountCut(CountValue(cards_.back()));
}

int TSolitaireDeck::NextValue() {
  for (;;) {
    Step();
    // The top card's value is used as an index from 0, so it skips that many cards. From the
    // initial order one step gives 2, 3, .. 54, 1; the top card 2 picks index 2, which is card 4.
    const uint8_t output = cards_[CountValue(cards_.front())];
    if (output <= 52) return output;
  }
}

bool TSolitaireDeck::KeyFromList(std::string_view key) {
  std::string cleaned;
  for (char c : key)
    if (c != ' ' && c != '\r' && c != '\n') cleaned += AsciiUpper(c);
  std::array<bool, kCards + 1> named{};
  size_t position = 0;
  size_t start = 0;
  // A trailing comma leaves an empty piece, which matches no card and fails the key. Once 54
  // positions are filled, the rest of the text is not read.
  while (start <= cleaned.size() && position < static_cast<size_t>(kCards)) {
    size_t end = cleaned.find(',', start);
    if (end == std::string::npos) end = cleaned.size();
    const std::string piece = cleaned.substr(start, end - start);
    int value = 0;
    for (int v = 1; v <= kCards && value == 0; ++v)
      if (SolitaireCardName(v) == piece) value = v;
    if (value == 0 || named[value]) return false;
    named[value] = true;
    cards_[position++] = static_cast<uint8_t>(value);
    start = end + 1;
  }
  // The positions not named keep their initial cards: the deck must still
  // hold every card once.
  std::array<bool, kCards + 1> seen{};
  // "K2,K4" fails here: position 3 still holds card 3, which is K4 again.
  for (uint8_t card : cards_) {
    if (seen[card]) return false;
    seen[card] = true;
  }
  return true;
}

bool TSolitaireDeck::Key(std::string_view key) {
  *this = TSolitaireDeck();
  if (key.find(',') != std::string_view::npos) {
    if (KeyFromList(key)) return true;
    *this = TSolitaireDeck();
    return false;
  }
  for (char c : key) {
    const int number = PassphraseNumber(c);
    if (number < 0) continue;
    // The cut by the character's number comes on top of the count cut that Step makes itself.
    Step();
    CountCut(number);
  }
  return true;
}

std::optional<std::string> SolitaireEncryptText(std::string_view key, std::string_view text) {
  std::string letters = LettersOnly(text);
  // Seven letters get three X. Deciphering returns them as ordinary letters, since nothing marks
  // them as padding.
  if (letters.size() % 5 != 0) letters.append(5 - letters.size() % 5, 'X');
  return RunSolitaire(key, std::move(letters), +1);
}

std::optional<std::string> SolitaireDecryptText(std::string_view key, std::string_view text) {
  return RunSolitaire(key, LettersOnly(text), -1);
}

}  // namespace zelkor
