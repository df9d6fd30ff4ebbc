// The product's version: its numbers, fixed when the product is built, and the texts formed
// from them for model file headers, host library names, Java names and the product title.
#pragma once

#include "platform/ryutil/rystring.h"

int iRyGetVersionNo();
int iRyGetReleaseNo();
int iRyGetModNo();
// The modification number, under the name the build drivers use.
int iRyGetLevelNo();
int iRyGetBldNo();
// The number of the cumulative fix.
int iRyGetCumPTFBuildNumber();
// "." and the cumulative fix's three digits.
RyString sRyGetCumulativePTFString();
// Empty in a build without service pack.
RyString sRyGetServicePackString();
// The version, release and modification digits run together.
char* szGetVersionNumber();

// "<product name> <v>.<r><m>" into the buffer (at least 64 bytes), which is returned.
char* RyGetVersion(char* pszBuffer);
// "V<v>.<r>.<m>".
RyString& RyGetVersion(RyString& str);
// "v<v><r><m>", the form of Java names, into the buffer, which is returned.
char* RyGetVersionJva(char* pszBuffer);
// The name of the version-check library of remote hosts.
RyString& RyGetVersionLibChk(RyString& str);
// "r<v>.<r>.<m> <service pack>  (Build <build><cumulative fix>)".
RyString& RyGetVersionWithServicePackString(RyString& str);
