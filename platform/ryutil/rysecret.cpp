// Sealed passwords: libsodium's secret box with a key file in the profile's folder.
#include "platform/ryutil/rysecret.h"

#include "platform/ryutil/jnospathname.h"
#include "platform/ryutil/rydefault.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

namespace {
// Seals a password into text that can be stored, and opens it again. Sealing fetches the key,
// draws a nonce, encrypts, and writes nonce and sealed bytes as hex behind the mark; revealing
// undoes these steps in reverse. Text without the mark passes through revealing unchanged. Both
// sides use one key file in the profile's folder, but only sealing may create it: a fresh key
// could not open anything sealed earlier.
constexpr char kMark[] = "~S1:";
constexpr size_t kMarkLen = sizeof kMark - 1;
constexpr char kKeyFile[] = "Tarn.key";

std::string KeyPath()
{
    RyString strProfile;
    if (!RyGetProfileFile(strProfile, nullptr) || strProfile.IsEmpty()) return std::string();
    JnOSPathName path(strProfile);
    RyString strFolder = path.GetFolder();
    if (strFolder.IsEmpty()) return std::string();
    std::string str(strFolder.c_str());
    if (str.back() != '/') str += '/';
    return str + kKeyFile;
}

// One read may deliver fewer bytes than asked for, hence the loop; a file that ends before n bytes
// counts as a failure.
int fReadAll(int fd, unsigned char* p, size_t n)
{
    while (n > 0) {
        const ssize_t got = read(fd, p, n);
        if (got <= 0) return 0;
        p += got;
        n -= static_cast<size_t>(got);
    }
    return 1;
}

int fWriteAll(int fd, const unsigned char* p, size_t n)
{
    while (n > 0) {
        const ssize_t put = write(fd, p, n);
        if (put <= 0) return 0;
        p += put;
        n -= static_cast<size_t>(put);
    }
    return 1;
}

// The user's key, made when fMake and there is none yet. 0 when none can be had.
int fGetKey(unsigned char* pKey, int fMake)
{
    // sodium_init answers 1 when it has already run, so only a negative result is a failure.
    if (sodium_init() < 0) return 0;
    const std::string strPath = KeyPath();
    if (strPath.empty()) return 0;
    int fd = open(strPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 && fMake) {
        // Made under another name and linked into place, so a reader never sees half a key
        // and two writers agree on one.
        const std::string strTemp = strPath + ".new" + std::to_string(getpid());
        // O_EXCL refuses a name that already exists, and mode 0600 leaves the key readable by its
        // owner alone.
        const int fdNew = open(strTemp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fdNew < 0) return 0;
        unsigned char key[crypto_secretbox_KEYBYTES];
        crypto_secretbox_keygen(key);
        // Flushed before the link is made, so the final name is not given to a key whose bytes may
        // not have reached the disk.
        const int fWritten = fWriteAll(fdNew, key, sizeof key) && fsync(fdNew) == 0;
        sodium_memzero(key, sizeof key);
        close(fdNew);
        // link fails when the name is taken, where a rename would replace the key already there.
        // Its result can be ignored, because the open below picks up whichever key came first.
        if (fWritten) (void)link(strTemp.c_str(), strPath.c_str());
        unlink(strTemp.c_str());
        fd = open(strPath.c_str(), O_RDONLY | O_CLOEXEC);
    }
    if (fd < 0) return 0;
    struct stat st {};
    // The size must match exactly, so a truncated or overlong file is refused instead of being
    // used in part.
    const int fOk = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
                    st.st_size == static_cast<off_t>(crypto_secretbox_KEYBYTES) &&
                    fReadAll(fd, pKey, crypto_secretbox_KEYBYTES);
    close(fd);
    return fOk;
}

// Lower case only, which is what sodium_bin2hex writes.
int iHexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}
} // namespace

int fRyIsProtectedSecret(const char* pszStored)
{
    return pszStored && std::strncmp(pszStored, kMark, kMarkLen) == 0 ? 1 : 0;
}

RyString RyProtectSecret(const char* pszClear)
{
    if (!pszClear || !*pszClear) return RyString();
    unsigned char key[crypto_secretbox_KEYBYTES];
    // An empty result stands for failure as well as for an empty password, so a caller that passed
    // text can tell the two apart.
    if (!fGetKey(key, 1)) return RyString();
    const size_t nClear = std::strlen(pszClear);
    // Layout is nonce (24 bytes), then MAC (16) and ciphertext: a 5-byte password takes 45 bytes,
    // so 90 hex digits and 94 characters with the mark.
    std::vector<unsigned char> sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + nClear);
    // A new nonce each time makes the same password seal to different text; it need not be secret
    // and is stored in front for opening.
    randombytes_buf(sealed.data(), crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(sealed.data() + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(pszClear),
                          nClear, sealed.data(), key);
    sodium_memzero(key, sizeof key);
    std::vector<char> hex(sealed.size() * 2 + 1);
    sodium_bin2hex(hex.data(), hex.size(), sealed.data(), sealed.size());
    return RyString((std::string(kMark) + hex.data()).c_str());
}

int fRyRevealSecret(const char* pszStored, RyString& strClear)
{
    strClear.Empty();
    if (!pszStored) return 1;
    if (!fRyIsProtectedSecret(pszStored)) {
        strClear = pszStored;
        return 1;
    }
    const char* pszHex = pszStored + kMarkLen;
    const size_t nHex = std::strlen(pszHex);
    if (nHex % 2 != 0) return 0;
    std::vector<unsigned char> sealed(nHex / 2);
    for (size_t i = 0; i < sealed.size(); ++i) {
        const int iHigh = iHexDigit(pszHex[2 * i]), iLow = iHexDigit(pszHex[2 * i + 1]);
        if (iHigh < 0 || iLow < 0) return 0;
        sealed[i] = static_cast<unsigned char>(iHigh * 16 + iLow);
    }
    // Keeps the subtraction for nClear from wrapping below zero.
    if (sealed.size() < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) return 0;
    unsigned char key[crypto_secretbox_KEYBYTES];
    if (!fGetKey(key, 0)) return 0;
    const size_t nClear = sealed.size() - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES;
    // The extra zero byte terminates the text.
    std::vector<unsigned char> clear(nClear + 1, 0);
    // Opening checks the MAC first, so a wrong key or a changed byte fails here rather than
    // yielding garbage.
    const int fOpened =
        crypto_secretbox_open_easy(clear.data(), sealed.data() + crypto_secretbox_NONCEBYTES,
                                   sealed.size() - crypto_secretbox_NONCEBYTES, sealed.data(), key) == 0;
    sodium_memzero(key, sizeof key);
    // A text holding a terminator is not one that was sealed here.
    if (fOpened && std::memchr(clear.data(), 0, nClear) == nullptr)
        strClear = reinterpret_cast<const char*>(clear.data());
    sodium_memzero(clear.data(), clear.size());
    // Empty text is never sealed, so an empty result counts as a failure too.
    return fOpened && !strClear.IsEmpty() ? 1 : 0;
}
