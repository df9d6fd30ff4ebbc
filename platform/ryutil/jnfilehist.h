// The recent-files list: the last five local models opened or saved, newest first, kept
// in the user's profile as "File1" to "File5" of section "Options".
#pragma once

constexpr int JN_FILE_HIST_MAX = 5;

// Puts the path first; an equal entry (same bytes) moves up instead of appearing twice;
// the oldest falls off beyond five. Written to the profile at once.
void AddFileToHist(const char* pszPath);
// Entry n (0 the newest), or "" when there is none; valid until the list next changes.
const char* JnGetLastFile(int n);
// Frees the list held in memory; the next use reads the profile again.
void JnClearFileLst();
