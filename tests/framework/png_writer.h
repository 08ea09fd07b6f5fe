// Writes what a window shows into a PNG file, for people to look at what a
// test built. Uncompressed deflate blocks keep the writer small.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace zelkor::test {

// RGB pixels, rows top to bottom.
bool WritePng(const std::wstring& path, int width, int height, const std::vector<uint8_t>& rgb);

// The window's image as it is on the screen (the window must be visible).
bool WriteWindowPng(HWND window, const std::wstring& path);

uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0);

}  // namespace zelkor::test
