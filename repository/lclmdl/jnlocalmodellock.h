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

    // Whether the lock is held on the file that the path names now.
    int fHolds(const char* pszPath) const;
    // Takes over the other's lock, on a file renamed to the path since it was locked, and
    // releases the lock held until then; the other holds none afterwards. The file stays
    // locked throughout.
    void TakeOver(JnLocalModelLock& other, const char* pszPath);

private:
    JnLockImp* m_pImp;
};
