// The host code pages: the list that a system's "Code Page" setting chooses from, each entry
// with its host and workstation code pages and the names of its two conversion table files
// (docs/code-pages.md).
#pragma once

#include <cstddef>
#include <cstdint>

struct RyCodePageEntry {
    int16_t sEntry;             // the value stored in the "Code Page" setting
    const char* pszDescription; // shown to the user
    uint16_t usHostCodePage;
    uint16_t usWorkstationCodePage;
    const char* pszHostToWorkstation; // table file names, with their extension
    const char* pszWorkstationToHost;
};

// The entry a new system and an unknown setting take.
inline constexpr int16_t kRyDefaultCodePageEntry = 101;

// The 74 entries in list order.
const RyCodePageEntry* pRyCodePages();
size_t nRyCodePages();

// The entry of that number, or null.
const RyCodePageEntry* pRyFindCodePage(int32_t lEntry);

// The table file that converts from one code page to the other: the first entry whose host
// and workstation pages are the pair, in either direction; null when no entry names it.
const char* pszRyTableFileFor(uint16_t usFromCodePage, uint16_t usToCodePage);
