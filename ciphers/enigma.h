// The rotor machine: a table of 22 historical wheels (code letters A to V),
// up to six slots (slot 0 leftmost: usually the reflector, then the rotors
// from left to right, then the entry wheel), ring settings, start positions,
// a plugboard, stepping with the double step (only the three rotors next to
// the entry wheel step: the fourth wheel of a six-slot machine never moves),
// and a text preparation that spells out umlauts and digits. Enciphering and
// deciphering are the same operation. The machine keeps its position from one
// text to the next until it is set up again; the program holds one machine
// for its whole run (EnigmaMachine()).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zelkor {

// Where a wheel may stand: a reflector first, an entry wheel (A, M, R) last,
// rotors (the M4's fourth wheels among them) between.
enum class TEnigmaWheelKind { Reflector, Rotor, EntryWheel };

struct TEnigmaWheel {
  char code;
  const char* name;     // Windows-1252
  const char* wiring;   // entry k: the letter contact k is wired to
  const char* notches;  // window letters at which the wheel moves its left neighbour
  TEnigmaWheelKind kind;
};
// The table, in code-letter order A to V.
extern const std::array<TEnigmaWheel, 22> kEnigmaWheels;

// Set-up results, checked field by field in this order (wheels, rings, start
// positions, plugboard, then the arrangement): 1 seven or more wheels; 4 a
// wheel character outside A to V; 5 a ring character outside A to Z; 2 ring
// count differs from the wheel count; 6 a start position outside A to Z, or
// fewer or more start positions than wheels; 3 odd plugboard length (blanks
// not counted); 7 a plugboard character that is no letter A to Z; 8 a
// plugboard letter named twice (a cable plugs a letter to one other letter
// only; the first pairing alone would make the machine encipher C to A but A
// to B, so that deciphering no longer gives the text).
// The last four refuse a machine that cannot encipher as a machine: 9 fewer
// than three wheels (a reflector, at least one rotor and the entry wheel;
// without a rotor nothing steps, without wheels every letter stays itself);
// 10 a first wheel that is no reflector (the letters would not come back, so
// the text would not decipher); 11 a reflector in a later slot (it has
// contacts on one side only); 12 a last wheel that is no entry wheel, or an
// entry wheel before the last slot.
enum TEnigmaSetupResult : int32_t {
  kEnigmaOk = 0,
  kEnigmaTooManyWheels = 1,
  kEnigmaRingCount = 2,
  kEnigmaPlugboardOdd = 3,
  kEnigmaBadWheel = 4,
  kEnigmaBadRing = 5,
  kEnigmaBadPosition = 6,
  kEnigmaPlugboardNotLetter = 7,
  kEnigmaPlugboardRepeated = 8,
  kEnigmaNoRotor = 9,
  kEnigmaNoReflector = 10,
  kEnigmaMisplacedReflector = 11,
  kEnigmaMisplacedEntryWheel = 12,
};

class TEnigmaMachine {
 public:
  static constexpr int kMaxSlots = 6;

  // No slots, no plugs: every letter comes out as it went in.
  TEnigmaMachine();

  // Checks all four texts and the arrangement first: a failed set-up leaves
  // the machine as it was.
  // Lower-case letters count as upper case; blanks in the plugboard are
  // ignored, elsewhere they are characters like any other.
  int32_t Setup(std::string_view wheels, std::string_view rings, std::string_view positions,
                std::string_view plugboard);
  // True once a set-up has succeeded.
  bool IsSetUp() const { return setUp_; }
  // After a set-up refused for a character of the wheels, rings or start
  // positions (kEnigmaBadWheel, kEnigmaBadRing, kEnigmaBadPosition): its
  // place in its field, counted from 1; 0 after any other result.
  std::size_t FaultPlace() const { return faultPlace_; }

  // Umlauts and ß spelled as two letters, digits as German number words, then
  // every letter A-Z/a-z enciphered in its own case and everything else
  // dropped; grouped: upper case in groups of four. Advances the machine one
  // step per letter.
  std::string EncryptText(std::string_view text, bool grouped);
  // One letter number 0-25 through the machine, stepping first.
  int EncryptLetter(int letter);

  // "Enigma Walzen: ", one line per slot (number, name padded to seven, ring
  // letter and number, window letter), "Enigma Steckbrett:" and the pairs
  // or " -- unbenutzt --"; every line ends in CR LF.
  std::string Report() const;
  // The window letter of every slot, slot 0 first.
  std::string PositionsText() const;

 private:
  struct Slot {
    int wheel = 0;   // index into kEnigmaWheels
    int ring = 0;    // 0 for ring A
    int window = 0;  // letter number in the window
  };
  void Step();
  bool AtNotch(int slot) const;
  int Forward(int slot, int c) const;
  int Backward(int slot, int c) const;
  int Plug(int c) const { return plug_[c]; }

  bool setUp_ = false;
  std::size_t faultPlace_ = 0;
  int count_ = 0;
  std::array<Slot, kMaxSlots> slots_{};
  std::string plugboard_;     // upper case, without blanks
  std::array<int, 26> plug_;  // partner of every letter
  std::array<std::array<int, 26>, kMaxSlots> inverse_{};
};

// The one machine of the program: it outlives the tool window.
TEnigmaMachine& EnigmaMachine();

}  // namespace zelkor
