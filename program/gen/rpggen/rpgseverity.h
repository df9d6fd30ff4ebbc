// The severity of an RPG or DDS generator's report: as a word in the member's comment, as a
// letter in the message log.
#pragma once

const char* pszRPGSeverityWord(int fWarning);
const char* pszRPGSeverityLetter(int fWarning);
