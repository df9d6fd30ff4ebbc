// The host code page list (docs/code-pages.md).
#include "platform/ryhost/rycodepage.h"

namespace {

// Entries 8nn and 9nn serve host systems of earlier releases: 8nn with the OEM page of the
// workstation, 9nn with its ANSI page.
constexpr RyCodePageEntry kCodePages[] = {
    {101, "1140/1252 English (United States)", 1140, 1252, "Aeheaeoe.gxt", "Aeoeaehe.gxt"},
    {111, "1146/1252 English (United Kingdom)", 1146, 1252, "Aehkaeoe.gxt", "Aeoeaehk.gxt"},
    {121, "0420/1256 Arabic", 420, 1256, "Abkeaeoi.gxt", "Aeoiabke.gxt"},
    {122, "0425/1256 Arabic-POSIX", 425, 1256, "Abkjaeoi.gxt", "Aeoiabkj.gxt"},
    {371, "1156/1257 Baltic", 1156, 1257, "Aeieaeoj.gxt", "Aeojaeie.gxt"},
    {131, "0935/0936 Chinese-Simplified", 935, 936, "Adkhadki.gxt", "Adkiadkh.gxt"},
    {132, "0937/0950 Chinese-Traditional", 937, 950, "Adkjadlg.gxt", "Adlgadkj.gxt"},
    {261, "1153/1250 Czechoslovakian", 1153, 1250, "Aeibaeoc.gxt", "Aeocaeib.gxt"},
    {141, "1142/1252 Danish", 1142, 1252, "Aehgaeoe.gxt", "Aeoeaehg.gxt"},
    {381, "1157/1257 Estonian", 1157, 1257, "Aeifaeoj.gxt", "Aeojaeif.gxt"},
    {151, "1143/1252 Finnish", 1143, 1252, "Aehhaeoe.gxt", "Aeoeaehh.gxt"},
    {161, "1147/1252 French", 1147, 1252, "Aehlaeoe.gxt", "Aeoeaehl.gxt"},
    {171, "1141/1252 German(Germany)", 1141, 1252, "Aehfaeoe.gxt", "Aeoeaehf.gxt"},
    {181, "1148/1252 German(Switzerland)", 1148, 1252, "Aehmaeoe.gxt", "Aeoeaehm.gxt"},
    {271, "0875/1253 Greek", 875, 1253, "Adglaeof.gxt", "Aeofadgl.gxt"},
    {361, "0424/1255 Hebrew", 424, 1255, "Abkiaeoh.gxt", "Aeohabki.gxt"},
    {281, "1153/1250 Hungarian", 1153, 1250, "Aeibaeoc.gxt", "Aeocaeib.gxt"},
    {291, "1149/1252 Icelandic", 1149, 1252, "Aehnaeoe.gxt", "Aeoeaehn.gxt"},
    {191, "1144/1252 Italian", 1144, 1252, "Aehiaeoe.gxt", "Aeoeaehi.gxt"},
    {201, "0930/0932 Japanese-Katakana", 930, 932, "Adkcadke.gxt", "Adkeadkc.gxt"},
    {203, "0930/0932 Japanese-Katakana-Extended", 9930, 9932, "EAJAPAN3.gxt", "AEJAPAN3.gxt"},
    {202, "0939/0932 Japanese-Latin", 939, 932, "Adkladke.gxt", "Adkeadkl.gxt"},
    {211, "0933/0949 Korean-Standard", 933, 949, "Adkfadlf.gxt", "Adlfadkf.gxt"},
    {301, "1153/1250 Multilingual-Latin2", 1153, 1250, "Aeibaeoc.gxt", "Aeocaeib.gxt"},
    {221, "1142/1252 Norwegian", 1142, 1252, "Aehgaeoe.gxt", "Aeoeaehg.gxt"},
    {311, "1153/1250 Polish", 1153, 1250, "Aeibaeoc.gxt", "Aeocaeib.gxt"},
    {231, "1140/1252 Portuguese", 1140, 1252, "Aeheaeoe.gxt", "Aeoeaehe.gxt"},
    {321, "1025/1251 Russian-Cyrillic", 1025, 1251, "Aeabaeod.gxt", "Aeodaeab.gxt"},
    {322, "1025/1252 Russian-Latin", 1025, 1252, "Aeabaeoe.gxt", "Aeoeaeab.gxt"},
    {331, "1153/1250 Slovenian", 1153, 1250, "Aeibaeoc.gxt", "Aeocaeib.gxt"},
    {241, "1145/1252 Spanish", 1145, 1252, "Aehjaeoe.gxt", "Aeoeaehj.gxt"},
    {251, "1143/1252 Swedish", 1143, 1252, "Aehhaeoe.gxt", "Aeoeaehh.gxt"},
    {341, "0838/0874 Thai", 838, 874, "Adegadgk.gxt", "Adgkadeg.gxt"},
    {351, "1155/1254 Turkish", 1155, 1254, "Aeidaeog.gxt", "Aeogaeid.gxt"},
    {810, "Pre 5.5 037/437(US-1)ASCII", 8037, 8437, "EA10ASCI.gxt", "AE10ASCI.gxt"},
    {910, "Pre 5.5 037/437(US-1)ANSI", 9037, 9437, "EA10ANSI.gxt", "AE10ANSI.gxt"},
    {811, "Pre 5.5 037/850(US-2)ASCII", 8037, 8850, "EA11ASCI.gxt", "AE11ASCI.gxt"},
    {911, "Pre 5.5 037/850(US-2)ANSI", 9037, 9850, "EA11ANSI.gxt", "AE11ANSI.gxt"},
    {812, "Pre 5.5 297/437(FR-1)ASCII", 8297, 8437, "EA12ASCI.gxt", "AE12ASCI.gxt"},
    {912, "Pre 5.5 297/437(FR-1)ANSI", 9297, 9437, "EA12ANSI.gxt", "AE12ANSI.gxt"},
    {813, "Pre 5.5 297/850(FR-2)ASCII", 8297, 8850, "EA13ASCI.gxt", "AE13ASCI.gxt"},
    {913, "Pre 5.5 297/850(FR-2)ANSI", 9297, 9850, "EA13ANSI.gxt", "AE13ANSI.gxt"},
    {814, "Pre 5.5 273/437(GR-1)ASCII", 8273, 8437, "EA14ASCI.gxt", "AE14ASCI.gxt"},
    {914, "Pre 5.5 273/437(GR-1)ANSI", 9273, 9437, "EA14ANSI.gxt", "AE14ANSI.gxt"},
    {815, "Pre 5.5 273/850(GR-2)ASCII", 8273, 8850, "EA15ASCI.gxt", "AE15ASCI.gxt"},
    {915, "Pre 5.5 273/850(GR-2)ANSI", 9273, 9850, "EA15ANSI.gxt", "AE15ANSI.gxt"},
    {816, "Pre 5.5 280/437(IT-1)ASCII", 8280, 8437, "EA16ASCI.gxt", "AE16ASCI.gxt"},
    {916, "Pre 5.5 280/437(IT-1)ANSI", 9280, 9437, "EA16ANSI.gxt", "AE16ANSI.gxt"},
    {817, "Pre 5.5 280/850(IT-2)ASCII", 8280, 8850, "EA17ASCI.gxt", "AE17ASCI.gxt"},
    {917, "Pre 5.5 280/850(IT-2)ANSI", 9280, 9850, "EA17ANSI.gxt", "AE17ANSI.gxt"},
    {818, "Pre 5.5 277/865(NW-1)ASCII", 8277, 8865, "EA18ASCI.gxt", "AE18ASCI.gxt"},
    {918, "Pre 5.5 277/865(NW-1)ANSI", 9277, 9865, "EA18ANSI.gxt", "AE18ANSI.gxt"},
    {819, "Pre 5.5 277/850(NW-2)ASCII", 8277, 8850, "EA19ASCI.gxt", "AE19ASCI.gxt"},
    {919, "Pre 5.5 277/850(NW-2)ANSI", 9277, 9850, "EA19ANSI.gxt", "AE19ANSI.gxt"},
    {820, "Pre 5.5 284/437(SP-1)ASCII", 8284, 8437, "EA20ASCI.gxt", "AE20ASCI.gxt"},
    {920, "Pre 5.5 284/437(SP-1)ANSI", 9284, 9437, "EA20ANSI.gxt", "AE20ANSI.gxt"},
    {821, "Pre 5.5 284/850(SP-2)ASCII", 8284, 8850, "EA21ASCI.gxt", "AE21ASCI.gxt"},
    {921, "Pre 5.5 284/850(SP-2)ANSI", 9284, 9850, "EA21ANSI.gxt", "AE21ANSI.gxt"},
    {822, "Pre 5.5 278/437(SW-1)ASCII", 8278, 8437, "EA22ASCI.gxt", "AE22ASCI.gxt"},
    {922, "Pre 5.5 278/437(SW-1)ANSI", 9278, 9437, "EA22ANSI.gxt", "AE22ANSI.gxt"},
    {823, "Pre 5.5 278/850(SW-2)ASCII", 8278, 8850, "EA23ASCI.gxt", "AE23ASCI.gxt"},
    {923, "Pre 5.5 278/850(SW-2)ANSI", 9278, 9850, "EA23ANSI.gxt", "AE23ANSI.gxt"},
    {824, "Pre 5.5 285/437(UK-1)ASCII", 8285, 8437, "EA24ASCI.gxt", "AE24ASCI.gxt"},
    {924, "Pre 5.5 285/437(UK-1)ANSI", 9285, 9437, "EA24ANSI.gxt", "AE24ANSI.gxt"},
    {825, "Pre 5.5 285/850(UK-2)ASCII", 8285, 8850, "EA25ASCI.gxt", "AE25ASCI.gxt"},
    {925, "Pre 5.5 285/850(UK-2)ANSI", 9285, 9850, "EA25ANSI.gxt", "AE25ANSI.gxt"},
    {826, "Pre 5.5 037/850(PT-1)ASCII", 8001, 8002, "EA26ASCI.gxt", "AE26ASCI.gxt"},
    {926, "Pre 5.5 037/850(PT-1)ANSI", 9001, 9002, "EA26ANSI.gxt", "AE26ANSI.gxt"},
    {827, "Pre 5.5 037/860(PT-2)ASCII", 8037, 8860, "EA27ASCI.gxt", "AE27ASCI.gxt"},
    {927, "Pre 5.5 037/860(PT-2)ANSI", 9037, 9860, "EA27ANSI.gxt", "AE27ANSI.gxt"},
    {828, "Pre 5.5 500/437(SG-1)ASCII", 8500, 8437, "EA28ASCI.gxt", "AE28ASCI.gxt"},
    {928, "Pre 5.5 500/437(SG-1)ANSI", 9500, 9437, "EA28ANSI.gxt", "AE28ANSI.gxt"},
    {829, "Pre 5.5 500/850(SG-2)ASCII", 8500, 8850, "EA29ASCI.gxt", "AE29ASCI.gxt"},
    {929, "Pre 5.5 500/850(SG-2)ANSI", 9500, 9850, "EA29ANSI.gxt", "AE29ANSI.gxt"},
};

} // namespace

// The pointer is to the first entry of a constant array that lives as long as the program, so a
// caller may keep it and must not free it. No entry marks the end of the list: walk it with
// nRyCodePages.
const RyCodePageEntry* pRyCodePages() { return kCodePages; }
// Taken from the array's own size, so a new entry needs no change here. Valid indexes run from 0
// to this count less one.
size_t nRyCodePages() { return sizeof(kCodePages) / sizeof(kCodePages[0]); }

// Searches from the front, because the entry numbers are not sorted: 371 stands between 122 and
// 131, and 203 before 202. The number is compared at its full 32-bit width, so 65637, whose low 16
// bits are 101, finds nothing instead of entry 101.
const RyCodePageEntry* pRyFindCodePage(int32_t lEntry)
{
    // The loop variable must stay a reference: the address handed out has to be that of the
    // array's entry, not of a copy that ends with the loop.
    for (const RyCodePageEntry& e : kCodePages)
        if (e.sEntry == lEntry) return &e;
    // An unknown number is not replaced by kRyDefaultCodePageEntry here; a caller that wants the
    // default has to look it up after a null.
    return nullptr;
}

// Answers a bare file name, to which iLoadConversionTable adds the folder. Several entries share a
// pair, such as 101 and 231 with 1140/1252, or 261, 281, 301, 311 and 331 with 1153/1250. They
// name the same files, so stopping at the first is enough. A new entry that reused a pair with
// other files would never be reached, and needs page numbers of its own: entry 203 uses 9930/9932
// beside the 930/932 of entry 201, and entry 826 uses 8001/8002 although its description shows the
// same pages as 811.
const char* pszRyTableFileFor(uint16_t usFromCodePage, uint16_t usToCodePage)
{
    // Both directions are tried on an entry before the next one is looked at. No number stands in
    // both the host and the workstation column, so at most one of the two tests can hold for a
    // given pair.
    for (const RyCodePageEntry& e : kCodePages) {
        // From 1140 to 1252 stops at entry 101 and gives "Aeheaeoe.gxt".
        if (e.usHostCodePage == usFromCodePage && e.usWorkstationCodePage == usToCodePage)
            return e.pszHostToWorkstation;
        // The same entry read backwards. From 932 to 939 passes entry 201, whose host page is 930,
        // and stops at entry 202 with "Adkeadkl.gxt".
        if (e.usWorkstationCodePage == usFromCodePage && e.usHostCodePage == usToCodePage)
            return e.pszWorkstationToHost;
    }
    // Two listed pages are not enough, they must stand in one entry: 1140 to 1250 ends here, and
    // so do two host pages such as 1140 to 1146. Equal pages end here too, which is why
    // iLoadConversionTable settles that case before it asks.
    return nullptr;
}
