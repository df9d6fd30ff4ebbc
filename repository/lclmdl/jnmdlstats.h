// Statistics of the local model: counts of its objects, triples and large properties by
// state, and of its stored objects by type, for the statistics the program shows and the
// numbers of the user's own entities and functions.
#pragma once

#include "platform/ryutil/rytypes.h"

class JnObjType;

class LocalMdlStats {
public:
    static constexpr int kCounters = 16;
    static constexpr int kTypeIds = 256;
    // The counters, by their number from 1.
    enum : int {
        kStored = 1,
        kModifiedNew,
        kModifiedOld,
        kModifiedDeleted,
        kFromLibrary,
        kFromLibraryReferenced,
        kExtracted,
        kStoredTriples,
        kNewTriples,
        kModifiedTriples,
        kTriplesToDelete,
        kPropsWithContent,
        kPropsNeverUpdated,
        kPropsUpdated,
        kPropsEmpty,
        kPropsNotNarrative,
    };

    LocalMdlStats() = default;

    // Counts the objects of the type into the counters: for the triple type the stored
    // triples, else the stored objects of the type, own ones only when asked.
    DWORD CountType(JnObjType* pType, int fOwn);
    DWORD NumUserEnts();
    DWORD NumUserFncs();

    DWORD dwCounter(int iCounter) const { return iCounter >= 1 && iCounter <= kCounters ? m_adw[iCounter - 1] : 0; }
    DWORD dwOwnOfType(int iTypeId) const { return Slot(iTypeId) < 0 ? 0 : m_adwOwn[iTypeId]; }
    DWORD dwOfType(int iTypeId) const { return Slot(iTypeId) < 0 ? 0 : m_adwAll[iTypeId]; }

private:
    static int Slot(int iTypeId) { return iTypeId >= 0 && iTypeId < kTypeIds ? iTypeId : -1; }
    DWORD CountTriples(JnObjType* pType);
    void Reset();
    DWORD& Count(int iCounter) { return m_adw[iCounter - 1]; }

    DWORD m_adw[kCounters] = {};
    DWORD m_adwOwn[kTypeIds] = {};
    DWORD m_adwAll[kTypeIds] = {};
};
