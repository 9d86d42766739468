#pragma once

// The windows-1252 code page in both directions. The five bytes it leaves undefined (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) stand for the C1 controls of the same value, so every byte survives a round
// trip through a QString.

// The character of a byte.
char16_t Windows1252Zeichen(unsigned char byte);

// The byte of a character, or -1 when windows-1252 has none for it.
int Windows1252Byte(char16_t zeichen);
