// An alias table: for one library model, the local model id of each alias (model id)
// as that library numbers its own libraries. Its text form in the local model file:
// docs/model-file.md.
#pragma once

class JnFileDesc;

class JnAliasTbl {
public:
    static constexpr int kEntries = 100;

    explicit JnAliasTbl(int iId = -1);
    JnAliasTbl(const JnAliasTbl&) = delete;
    JnAliasTbl& operator=(const JnAliasTbl&) = delete;
    virtual ~JnAliasTbl();

    // Every entry unknown (-1).
    void Init();
    int iGetId() const { return m_iId; }
    void SetId(int iId) { m_iId = iId; }
    // Non-zero when some entry maps an alias to another one; an identity or empty table is not worth keeping.
    int fKeep() const;
    // The local model id of an alias; -1 when unknown or beyond the table.
    int GetAlias(int iIndex) const;
    // Ignored for an index beyond the table.
    void SetAlias(int iIndex, int iValue);

    // The text form: a head line "<model id>\t<count>", then one line "<index>\t<value>"
    // per known entry in ascending index order. 0 when a write fails.
    int fWrite(JnFileDesc& file) const;
    // Reads the head line and its entries; a line that is not two numbers, or an entry
    // beyond the table, is reported and fails the read.
    int fRead(JnFileDesc& file);
    int fReadEntry(JnFileDesc& file);

private:
    int m_iId;
    int* m_piAliases;
};
