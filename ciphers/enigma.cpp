/*
 * Simulates a rotor cipher machine whose wheels come from a fixed table. Setup validates the four
 * setting texts into local variables and only then replaces the machine's state, including the
 * plug partners and the inverse wirings. Each letter first advances the rotors, then passes the
 * plugboard, the slots from last to first, the slots back again and the plugboard once more. The
 * window positions are the state that changes from letter to letter, so the result depends on all
 * text enciphered since the last successful set-up.
 */
#include "ciphers/enigma.h"

#include <algorithm>
#include <cstdio>

#include "framework/text_utils.h"

namespace zelkor {

// The order matters: Setup uses a wheel's code letter, as a number from 0, directly as the index
// into this table.
const std::array<TEnigmaWheel, 22> kEnigmaWheels = {{
    {'A', "ETW", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "", TEnigmaWheelKind::EntryWheel},
    {'B', "I", "EKMFLGDQVZNTOWYHXUSPAIBRCJ", "Q", TEnigmaWheelKind::Rotor},
    {'C', "II", "AJDKSIRUXBLHWTMCQGZNPYFVOE", "E", TEnigmaWheelKind::Rotor},
    {'D', "III", "BDFHJLCPRTXVZNYEIWGAKMUSQO", "V", TEnigmaWheelKind::Rotor},
    {'E', "IV", "ESOVPZJAYQUIRHXLNFTGKDCMWB", "J", TEnigmaWheelKind::Rotor},
    {'F', "V", "VZBRGITYUPSDNHLXAWMJQOFECK", "Z", TEnigmaWheelKind::Rotor},
    {'G', "VI", "JPGVOUMFYQBENHZRDKASXLICTW", "ZM", TEnigmaWheelKind::Rotor},
    {'H', "VII", "NZJHGRCXMYSWBOUFAIVLPEKQDT", "ZM", TEnigmaWheelKind::Rotor},
    {'I', "VIII", "FKQHTLXOCBJSPDZRAMEWNIUYGV", "ZM", TEnigmaWheelKind::Rotor},
    {'J', "UKW A", "EJMZALYXVBWFCRQUONTSPIKHGD", "", TEnigmaWheelKind::Reflector},
    {'K', "UKW B", "YRUHQSLDPXNGOKMIEBFZCWVJAT", "", TEnigmaWheelKind::Reflector},
    {'L', "UKW C", "FVPJIAOYEDRZXWGCTKUQSBNMHL", "", TEnigmaWheelKind::Reflector},
    {'M', "ETW M4", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "", TEnigmaWheelKind::EntryWheel},
    {'N', "Beta M4", "LEYJVCNIXWPBQMDRTAKZGFUHOS", "", TEnigmaWheelKind::Rotor},
    {'O', "Gamma M4", "FSOKANUERHMBTIYCWLQPZXVGJD", "", TEnigmaWheelKind::Rotor},
    {'P', "UKW B d\xFCnn M4", "ENKQAUYWJICOPBLMDXZVFTHRGS", "", TEnigmaWheelKind::Reflector},
    {'Q', "UKW C d\xFCnn M4", "RDOBJNTKVEHMLFCWZAXGYIPSUQ", "", TEnigmaWheelKind::Reflector},
    {'R', "ETW (G)", "QWERTZUIOASDFGHJKPYXCVBNML", "", TEnigmaWheelKind::EntryWheel},
    {'S', "I (G)", "DMTWSILRUYQNKFEJCAZBPGXOHV", "ABCEFGIKLOPQSUVWZ", TEnigmaWheelKind::Rotor},
    {'T', "II (G)", "HQZGPJTMOBLNCIFDYAWVEUSRKX", "ACDFGHKMNQSTVYZ", TEnigmaWheelKind::Rotor},
    {'U', "III (G)", "UQNTLSZFMREHDPXKIBVYGJCWOA", "AEFHKMNRUWX", TEnigmaWheelKind::Rotor},
    {'V', "UKW (G)", "RULQMZJSYGOCETKWDAHNBXPVIF", "", TEnigmaWheelKind::Reflector},
}};

namespace {

// The letter number 0-25 of A-Z or a-z, else -1.
int LetterNumber(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a';
  return -1;
}

// In C++ the remainder of a negative number is negative, hence the second step: -3 gives -3, then
// 23.
int Mod26(int value) { return ((value % 26) + 26) % 26; }

// The digit words are in capitals, so digits come out as capitals even in lower-case text: "a1"
// becomes "aEIN".
std::string Prepare(std::string_view text) {
  static constexpr const char* kDigitWords[] = {"NULL", "EIN",    "ZWEI", "DREI", "VIER",
                                                "FUENF", "SECHS", "SIEBEN", "ACHT", "NEUN"};
  const std::string spelled = ReplaceUmlauts(text);
  std::string out;
  out.reserve(spelled.size());
  for (char c : spelled) {
    if (c >= '0' && c <= '9') {
      out += kDigitWords[c - '0'];
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

TEnigmaMachine::TEnigmaMachine() {
  for (int x = 0; x < 26; ++x) plug_[x] = x;
}

int32_t TEnigmaMachine::Setup(std::string_view wheels, std::string_view rings, std::string_view positions,
                              std::string_view plugboard) {
  // Each field is checked whole before the next, so that a fault is blamed
  // on the field that holds it (a stray blank among the wheels is a wheel
  // fault, not a ring count that differs).
  faultPlace_ = 0;
  // The place is stored plus one, so that 0 can mean that no single character is to blame.
  const auto refuse = [this](int32_t result, size_t index) {
    faultPlace_ = index + 1;
    return result;
  };
  const size_t n = wheels.size();
  // Must come before the loop below, which writes one slot per wheel into an array of kMaxSlots.
  if (n >= 7) return kEnigmaTooManyWheels;
  std::array<Slot, kMaxSlots> slots{};
  for (size_t i = 0; i < n; ++i) {
    const int w = LetterNumber(wheels[i]);
    if (w < 0 || w >= static_cast<int>(kEnigmaWheels.size())) return refuse(kEnigmaBadWheel, i);
    slots[i].wheel = w;
  }
  for (size_t i = 0; i < rings.size(); ++i) {
    const int r = LetterNumber(rings[i]);
    if (r < 0) return refuse(kEnigmaBadRing, i);
    // Surplus characters are still checked as letters but not stored; the count test after the
    // loop then refuses the text.
    if (i < n) slots[i].ring = r;
  }
  if (rings.size() != n) return kEnigmaRingCount;
  for (size_t i = 0; i < positions.size(); ++i) {
    const int p = LetterNumber(positions[i]);
    if (p < 0) return refuse(kEnigmaBadPosition, i);
    if (i < n) slots[i].window = p;
  }
  // One start letter per wheel, neither fewer nor more, as with the rings.
  if (positions.size() != n) return kEnigmaBadPosition;
  std::string plugs;
  for (char c : plugboard)
    if (c != ' ') plugs += c;
  // The length is judged before the characters, so "A1B" is reported as odd and not as holding a
  // non-letter.
  if (plugs.size() % 2 != 0) return kEnigmaPlugboardOdd;
  std::array<bool, 26> plugged{};
  for (char& c : plugs) {
    const int p = LetterNumber(c);
    if (p < 0) return kEnigmaPlugboardNotLetter;
    if (plugged[p]) return kEnigmaPlugboardRepeated;
    plugged[p] = true;
    c = static_cast<char>('A' + p);
  }
  // Tested before the arrangement, because with no wheels slot 0 would only hold its default
  // value.
  if (n < 3) return kEnigmaNoRotor;
  const auto kind = [&](size_t slot) { return kEnigmaWheels[slots[slot].wheel].kind; };
  if (kind(0) != TEnigmaWheelKind::Reflector) return kEnigmaNoReflector;
  for (size_t i = 1; i < n; ++i)
    if (kind(i) == TEnigmaWheelKind::Reflector) return kEnigmaMisplacedReflector;
  // The two sides must agree: an entry wheel in the last slot and in no earlier one. "KBCDA"
  // passes: reflector, three rotors, entry wheel.
  for (size_t i = 1; i < n; ++i)
    if ((kind(i) == TEnigmaWheelKind::EntryWheel) != (i == n - 1)) return kEnigmaMisplacedEntryWheel;

  // Everything checked: the new machine replaces the old one.
  setUp_ = true;
  count_ = static_cast<int>(n);
  slots_ = slots;
  plugboard_ = plugs;
  for (int x = 0; x < 26; ++x) {
    const size_t at = plugs.find(static_cast<char>('A' + x));
    // Pairs start at even places, so the partner stands after an even place and before an odd one.
    // With "ABCD", C at 2 finds D at 3 and D finds C; a letter not named maps to itself.
    plug_[x] = at == std::string::npos ? x : plugs[at % 2 == 0 ? at + 1 : at - 1] - 'A';
  }
  for (int s = 0; s < count_; ++s) {
    const char* wiring = kEnigmaWheels[slots_[s].wheel].wiring;
    for (int k = 0; k < 26; ++k) inverse_[s][wiring[k] - 'A'] = k;
  }
  return kEnigmaOk;
}

bool TEnigmaMachine::AtNotch(int slot) const {
  // The notch is compared with the window letter alone; the ring setting plays no part in
  // stepping.
  for (const char* notch = kEnigmaWheels[slots_[slot].wheel].notches; *notch; ++notch)
    if (*notch - 'A' == slots_[slot].window) return true;
  return false;
}

void TEnigmaMachine::Step() {
  const int n = count_;
  if (n < 3) return;
  // At most the three rotors next to the entry wheel step; in a six-slot
  // (four-rotor) machine the fourth wheel had no pawl and keeps its place.
  const int firstStepping = std::max(1, n - 4);
  std::array<bool, kMaxSlots> moves{};
  moves[n - 2] = true;
  // Every notch is tested before anything moves: a rotor at its notch moves
  // itself and its left neighbour (the double step of the middle rotor).
  for (int i = firstStepping + 1; i <= n - 2; ++i) {
    // The leftmost stepping rotor is not tested, as it has no neighbour to move. With wheels
    // "KDCBA" and the rotors showing A D Q, the next letters give A E R and then B F S: the middle
    // rotor moves twice running.
    if (AtNotch(i)) moves[i - 1] = moves[i] = true;
  }
  for (int i = firstStepping; i <= n - 2; ++i)
    if (moves[i]) slots_[i].window = (slots_[i].window + 1) % 26;
}

int TEnigmaMachine::Forward(int slot, int c) const {
  const int offset = Mod26(slots_[slot].window - slots_[slot].ring);
  return Mod26(kEnigmaWheels[slots_[slot].wheel].wiring[(c + offset) % 26] - 'A' - offset);
}

int TEnigmaMachine::Backward(int slot, int c) const {
  const int offset = Mod26(slots_[slot].window - slots_[slot].ring);
  return Mod26(inverse_[slot][(c + offset) % 26] - offset);
}

// The letter must be 0 to 25, as it is used as an index unchecked. With "KBCDA", all rings and
// positions A and no plugs, A steps the right rotor to B and then runs C, D, F, S (reflector), S,
// E, B.
int TEnigmaMachine::EncryptLetter(int letter) {
  Step();
  int v = Plug(letter);
  for (int s = count_ - 1; s >= 0; --s) v = Forward(s, v);
  for (int s = 1; s < count_; ++s) v = Backward(s, v);
  return Plug(v);
}

std::string TEnigmaMachine::EncryptText(std::string_view text, bool grouped) {
  std::string out;
  for (char c : Prepare(text)) {
    const int letter = LetterNumber(c);
    // Skipped before the machine is touched, so blanks and punctuation do not advance the rotors.
    if (letter < 0) continue;
    const int y = EncryptLetter(letter);
    out += static_cast<char>((c >= 'a' ? 'a' : 'A') + y);
  }
  return grouped ? GroupByFour(UpperCaseGerman(out)) : out;
}

std::string TEnigmaMachine::Report() const {
  std::string report = "Enigma Walzen: \r\n";
  char line[64];
  for (int s = 0; s < count_; ++s) {
    const Slot& slot = slots_[s];
    // Ring and window are stored from 0; ring A prints as "A-01". A name longer than seven
    // characters is not cut, it only shifts the columns.
    std::snprintf(line, sizeof line, " %d: %-7s %c-%.2d %c\r\n", s + 1, kEnigmaWheels[slot.wheel].name,
                  'A' + slot.ring, slot.ring + 1, 'A' + slot.window);
    report += line;
  }
  report += "Enigma Steckbrett:\r\n";
  report += plugboard_.empty() ? std::string(" -- unbenutzt --") : " " + plugboard_;
  report += "\r\n";
  return report;
}

// Shows the windows as they stand now, after any stepping. Taken before a text is enciphered, it
// is the positions text Setup needs to decipher the result.
std::string TEnigmaMachine::PositionsText() const {
  std::string text;
  for (int s = 0; s < count_; ++s) text += static_cast<char>('A' + slots_[s].window);
  return text;
}

// Built on the first call. Callers share the one object, so a set-up or a text sent through one
// reference changes what the others see.
TEnigmaMachine& EnigmaMachine() {
  static TEnigmaMachine machine;
  return machine;
}

}  // namespace zelkor
