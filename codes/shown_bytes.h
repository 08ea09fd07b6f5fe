// Decoded bytes in an edit field, every one of them visible, and read back
// from the field as the same bytes. A text of printable characters (tabs and
// CR LF line breaks among them) is shown as it is. Any other, one with a 0 or
// another control byte, a lone CR or LF, or a character Windows-1252 leaves
// undefined or invisible, is written in the literal byte notation of the
// byte-cipher tool: printable runs quoted ('' for a quote), the others as "#"
// and their decimal code: "Hi", 0, "there" is 'Hi'#0'there'. A printable
// text that reads as the notation of bytes that need it is quoted once more,
// so that no two byte strings show alike.
#pragma once

#include <string>
#include <string_view>

namespace zelkor {

// The field's text for the bytes.
std::string ShowBytes(std::string_view bytes);

// Bytes a field shows, kept with the field: a text in the notation stands
// for the bytes only while the field still shows what ShowBytes wrote there.
// Whatever the user typed or changed is read as the text itself, so a typed
// "#1" or 'a'#10 stays those characters.
class TShownBytes {
 public:
  // Remembers the bytes and the text the field shows for them (read back
  // from the field, as the field holds it).
  void Keep(std::string bytes, std::string fieldText);
  // The bytes of the field's text: the kept bytes while the text is the one
  // kept, the text itself otherwise.
  std::string Read(const std::string& fieldText) const;
  void Forget();

 private:
  bool kept_ = false;
  std::string bytes_;
  std::string shown_;
};

}  // namespace zelkor
