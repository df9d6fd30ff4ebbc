// The open local model: one model file of a developer, extracted from a group model.
#pragma once

#include "platform/ryutil/rystring.h"
#include "platform/ryutil/rytypes.h"

class JnLocalMdl {
public:
    JnLocalMdl();
    JnLocalMdl(const JnLocalMdl&) = delete;
    JnLocalMdl& operator=(const JnLocalMdl&) = delete;
    virtual ~JnLocalMdl();

    // The full path of the model file.
    const char* JNModelPath() const { return m_strModelPath; }
    void SetModelPath(const char* pszPath) { m_strModelPath = pszPath; }

    // The model id of the local model's own group model.
    int iGetGrpMdlId() const { return m_iGrpMdlId; }
    void SetGrpMdlId(int iId) { m_iGrpMdlId = iId; }

    // The name of a model by id: the model file's name for the own group model.
    char* GetModelName(int iId);

private:
    RyString m_strModelPath;
    int m_iGrpMdlId = 0;
    char m_szName[RY_MAX_PATH] = {};
};
