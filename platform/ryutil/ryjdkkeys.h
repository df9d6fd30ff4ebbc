// The two values of the local machine's registry that the Java build reads, answered from
// the system's JDK: the folder JAVA_HOME names, else Debian's /usr/lib/jvm/default-java.
//   "SOFTWARE\JavaSoft\Java Development Kit", "CurrentVersion": the JDK's version as the
//     registry keeps it ("1.8" for JAVA_VERSION 1.8.0_392, "17" for 17.0.9), from its
//     "release" file;
//   "SOFTWARE\JavaSoft\Java Development Kit\<that version>", "JavaHome": the JDK's folder.
// Nothing else is answered.
#pragma once

#include <string>

// The value into the buffer of iSize bytes (cut to fit); 0, with an empty buffer, when the
// key or value is not one of the two or no JDK is found.
int RyReadLocalMachineValue(const char* pszKey, const char* pszValue, char* pszBuf, int iSize);
// The JDK's folder as the two values name it; empty when no JDK is found.
std::string RyGetJdkHome();
