// The build options of the open model: what is built for each generated object type on
// each platform, and the host job details of the build system, read from the model build
// file. The program's subclass creates the one object of a run.
#pragma once

class JnBuildOptions {
public:
    JnBuildOptions();
    JnBuildOptions(const JnBuildOptions&) = delete;
    JnBuildOptions& operator=(const JnBuildOptions&) = delete;
    virtual ~JnBuildOptions();

    // Loads the host job details of the build system; the program's subclass completes it.
    virtual int fLoadRemoteData() = 0;

    // Reads the implementation objects of the generated object types from the build file;
    // non-zero on success. Until the implementation objects exist there are none to read.
    int LoadImplObjs();
};
