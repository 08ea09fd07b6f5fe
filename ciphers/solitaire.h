// The card-deck stream cipher. A deck of 52 cards and two jokers is put in
// order by a key and stepped to give one keystream value (1 to 52) per
// letter; each letter A to Z is shifted by its value, everything else is
// dropped. Card values run through the suits K, C, H, P (1-13, 14-26, 27-39,
// 40-52), each from 2 up to 10, B, D, K and the ace (so "K2" = 1, "PA" = 52);
// the jokers are "J1" = 53 and "J2" = 54.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zelkor {

class TSolitaireDeck {
 public:
  static constexpr int kCards = 54;
  static constexpr uint8_t kJokerA = 53, kJokerB = 54;

  // The initial order: 1 to 54 from the top.
  TSolitaireDeck();

  // Keys the deck from its initial order. A key with a comma is the deck
  // order itself: card names (upper- or lower-case, blanks and line breaks
  // around them ignored) put on positions 1, 2, ... from the top, the other
  // positions keeping their initial cards. False, with the deck in its initial
  // order, when a piece is no card name, a card is named twice, or the deck
  // would not hold all 54 cards once. Any other key is a passphrase: every
  // letter (1-26) and blank (32) makes one step and a count cut by its number;
  // other characters are skipped. Every passphrase, the empty one too, is
  // valid.
  bool Key(std::string_view key);

  // One step: joker A down one place, joker B down two, the triple cut around
  // the jokers, the count cut by the bottom card.
  void Step();
  // The next keystream value (1 to 52): steps until the output card is no joker.
  int NextValue();

  const std::array<uint8_t, kCards>& Cards() const { return cards_; }

 private:
  void MoveDown(uint8_t card);
  void TripleCut();
  void CountCut(int n);
  bool KeyFromList(std::string_view key);

  std::array<uint8_t, kCards> cards_;  // index 0 is the top
};

// The name of a card value 1 to 54 ("K2" .. "PA", "J1", "J2").
std::string SolitaireCardName(int value);

// Only the letters A to Z of the text (lower case counts as upper case),
// padded with X to a multiple of five, enciphered and written in groups of
// five, a blank after every fifth letter. Nullopt when the key is a deck list
// that is not valid (see TSolitaireDeck::Key). Texts of any length.
std::optional<std::string> SolitaireEncryptText(std::string_view key, std::string_view text);
// The same without padding: a last group may be shorter than five letters.
std::optional<std::string> SolitaireDecryptText(std::string_view key, std::string_view text);

}  // namespace zelkor
