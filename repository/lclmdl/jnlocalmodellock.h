// The lock on an open local model file: while it is held no other program, another
// instance included, can lock the file; reading it stays possible.
#pragma once

class JnLockImp;

class JnLocalModelLock {
public:
    JnLocalModelLock();
    JnLocalModelLock(const JnLocalModelLock&) = delete;
    JnLocalModelLock& operator=(const JnLocalModelLock&) = delete;
    // Releases the lock first.
    ~JnLocalModelLock();

    // Locks the file; non-zero on success. An empty path or a file named "new.000" (a model
    // never saved) needs no lock.
    int LockFile(const char* pszPath);
    // Releases the lock; harmless when none is held.
    void UnLockFile();
    // The system's text for the last failed lock, "" when none.
    const char* pszLockError() const;
    // The path given to the last lock that got as far as opening, "" after UnLockFile.
    const char* pszLockedFile() const;

private:
    JnLockImp* m_pImp;
};
