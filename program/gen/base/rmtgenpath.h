// The places of remote generation on this computer: a share "\\SERVER\SHARE" is the folder
// SHARE of the folder SERVER under the share root ("Network information"/"Share Root",
// default "/", so "//SERVER/SHARE"), and a job is named by its stamp.
#pragma once

#include <string>

// The share's folder; empty when the server or the share is not a plain name (a trailing
// backslash of either is dropped).
std::string sRemoteShareFolder(const std::string& strServer, const std::string& strShare);
// The folder of the directory on the share ("." or empty: the share itself); empty when the
// share is not plain or a part of the directory is "..".
std::string sRemoteGenFolder(const std::string& strServer, const std::string& strShare,
                             const std::string& strDirectory);
// A stamp: 1 to 32 letters, digits and "_".
int fIsRemoteGenStamp(const std::string& strStamp);
// The stamp of now: "YYYYMMDDhhmmss" in local time.
std::string sMakeRemoteGenStamp();
