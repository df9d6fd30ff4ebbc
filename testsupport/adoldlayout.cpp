// The writer of the old stored layout.
#include "testsupport/adoldlayout.h"

#include "repository/property/jnadstoredobj.h"

#include "platform/ryutil/rybytes.h"

#include <cstring>

namespace {
// Keeps only the low 16 bits of the value, low byte first, so a count or length passed here must
// stay within 32767 to read back as the same signed number.
std::string I16(int i)
{
    std::string s(2, '\0');
    RyPutLE16(reinterpret_cast<uint8_t*>(s.data()), static_cast<int16_t>(i));
    return s;
}

std::string I32(int32_t l)
{
    std::string s(4, '\0');
    RyPutLE32(reinterpret_cast<uint8_t*>(s.data()), l);
    return s;
}

// The length goes before the bytes as 16 bits and no terminator follows: "Key" becomes 03 00 4B 65
// 79, and an empty string is just two zero bytes.
std::string LS(const std::string& str) { return I16(static_cast<int>(str.size())) + str; }

// A record of n zero bytes with the fields put in.
struct Record {
    // Bytes not set afterwards stay zero. The setters return the record itself for chaining, so a
    // temporary's s has to be copied within the same expression. None of them checks its offset:
    // offset plus width must stay within n.
    explicit Record(size_t n) : s(n, '\0') {}
    Record& At16(size_t i, int v)
    {
        RyPutLE16(reinterpret_cast<uint8_t*>(s.data()) + i, static_cast<int16_t>(v));
        return *this;
    }
    Record& At32(size_t i, int32_t v)
    {
        RyPutLE32(reinterpret_cast<uint8_t*>(s.data()) + i, v);
        return *this;
    }
    Record& AtBytes(size_t i, const std::string& b)
    {
        std::memcpy(s.data() + i, b.data(), b.size());
        return *this;
    }
    std::string s;
};
} // namespace

ADOldLayoutWriter::ADOldLayoutWriter(int iKind) : m_iKind(iKind) {}

std::string ADOldLayoutWriter::Ref(JnObj* pObj)
{
    JnADStoredObj ref;
    ref.Store(pObj);
    std::string s(JnADStoredObj::kLen, '\0');
    ref.ToBytes(reinterpret_cast<uint8_t*>(s.data()));
    return s;
}

ADOldLayoutWriter& ADOldLayoutWriter::Trees(int32_t nTrees)
{
    m_strBlocks += I32(nTrees);
    return *this;
}

// The 32-bit value at 4 is the block's own start, counted from the beginning of the block part and
// not from the header. After Trees alone it is 4; a five-letter narrative makes the block 51 bytes
// long, so one following directly stores 55.
ADOldLayoutWriter& ADOldLayoutWriter::Block(int iLevel, int iId, const std::string& strNarrative, int fRem,
                                            int32_t nGen)
{
    m_strBlocks += Record(12).At16(0, iLevel).At16(2, iId).At32(4, static_cast<int32_t>(m_strBlocks.size())).s;
    m_strBlocks += I32(nGen) + Record(28).At16(6, fRem).s + LS(strNarrative);
    return *this;
}

ADOldLayoutWriter& ADOldLayoutWriter::Operands(const std::vector<Operand>& operands)
{
    m_strBlocks += I32(static_cast<int32_t>(operands.size()));
    for (const Operand& o : operands)
        m_strBlocks +=
            Record(98).At16(0, o.iType).AtBytes(2, Ref(o.pOwner)).At32(28, o.iClass).AtBytes(52, Ref(o.pObject)).s;
    return *this;
}

ADOldLayoutWriter& ADOldLayoutWriter::Comment(const std::vector<std::string>& lines)
{
    m_strBlocks += I32(static_cast<int32_t>(lines.size()));
    // Each line is followed by four zero bytes; an empty list leaves only the zero count.
    for (const std::string& str : lines) m_strBlocks += LS(str) + I32(0);
    return *this;
}

namespace {
// A 62-byte head with the mapping count at 52, then 214 bytes for each mapping. The "from" half
// repeats the "to" half 96 bytes further on: 2, 28 and 52 become 98, 124 and 148.
std::string CallRecord(const std::string& strCalled, const std::string& strOverridden,
                       const std::vector<ADOldLayoutWriter::Mapping>& mappings, std::string (*fnRef)(JnObj*))
{
    std::string str =
        Record(62).AtBytes(0, strCalled).AtBytes(26, strOverridden).At16(52, static_cast<int>(mappings.size())).s;
    for (const ADOldLayoutWriter::Mapping& m : mappings)
        str += Record(214)
                   .AtBytes(2, fnRef(m.pToOwner))
                   .At32(28, m.iToClass)
                   .AtBytes(52, fnRef(m.pToObject))
                   .AtBytes(98, fnRef(m.pFromOwner))
                   .At32(124, m.iFromClass)
                   .AtBytes(148, fnRef(m.pFromObject))
                   .s;
    return str;
}
} // namespace

ADOldLayoutWriter& ADOldLayoutWriter::Call(JnObj* pCalled, const std::vector<Mapping>& mappings)
{
    m_strBlocks += CallRecord(Ref(pCalled), Ref(nullptr), mappings, &ADOldLayoutWriter::Ref);
    return *this;
}

ADOldLayoutWriter& ADOldLayoutWriter::Overrides(const std::vector<Override>& overrides)
{
    // Assigned, not appended, so a second call replaces the first. Even an empty list leaves eight
    // bytes here, which makes Bytes record an offset for this part.
    m_strOverrides = I32(0) + I32(static_cast<int32_t>(overrides.size()));
    for (size_t i = 0; i < overrides.size(); ++i) {
        // Twelve zero bytes stand between entries, none before the first or after the last.
        if (i) m_strOverrides += std::string(12, '\0');
        m_strOverrides += Record(12).At16(2, 2010).s + I32(1) + Record(28).s + LS("");
        m_strOverrides +=
            CallRecord(Ref(overrides[i].pCalled), Ref(overrides[i].pOverridden), overrides[i].mappings, &Ref);
    }
    return *this;
}

ADOldLayoutWriter& ADOldLayoutWriter::Instruction(int iOperation, const std::vector<InstructionOperand>& operands,
                                                  const std::vector<Mapping>* pMappings)
{
    m_strBlocks += Record(24).At16(0, iOperation).At16(2, static_cast<int>(operands.size())).s;
    for (const InstructionOperand& o : operands)
        m_strBlocks += Record(130)
                           .AtBytes(0, Ref(o.pOwner))
                           .At32(26, o.iClass)
                           .AtBytes(50, Ref(o.pObject))
                           .At16(106, o.fWholeName)
                           .At16(108, o.iType)
                           .s +
                       LS(o.strText);
    // A null pointer writes nothing, while an empty list still writes its zero count.
    if (pMappings) {
        m_strBlocks += I32(static_cast<int32_t>(pMappings->size()));
        // Builds a call with one mapping and cuts off its 62-byte head, leaving the 214-byte
        // mapping record alone.
        for (const Mapping& m : *pMappings) m_strBlocks += CallRecord(Ref(nullptr), Ref(nullptr), {m}, &Ref).substr(62);
    }
    return *this;
}

ADOldLayoutWriter& ADOldLayoutWriter::Sub(const std::string& strName)
{
    m_strBlocks += LS(strName);
    return *this;
}

ADOldLayoutWriter& ADOldLayoutWriter::EditPoint(const std::string& strName)
{
    m_strBlocks += LS(strName) + std::string(30, '\0');
    return *this;
}

// Closes with a bare 12-byte record of level -1, without the generation number, flags and
// narrative that Block adds.
ADOldLayoutWriter& ADOldLayoutWriter::End()
{
    m_strBlocks += Record(12).At16(0, -1).s;
    return *this;
}

ADOldLayoutWriter& ADOldLayoutWriter::Variables(const std::vector<Variable>& variables)
{
    // Replaces what an earlier call stored. The 46-byte head is written even for no variables, so
    // the part then counts as present.
    m_strVariables = Record(46).At16(4, static_cast<int>(variables.size())).s;
    for (const Variable& v : variables) {
        m_strVariables += Record(30).AtBytes(0, Ref(v.pOwner)).At32(26, v.iClass).s + I16(0);
        m_strVariables += Record(26).AtBytes(0, Ref(v.pTypeObject)).s + std::string(26, '\0');
        // One item naming the variable, without sub-records.
        m_strVariables += I16(1) + Record(18).s + LS(v.strName);
    }
    return *this;
}

// The bytes go in unchanged, but they count towards the offsets stored by later blocks.
ADOldLayoutWriter& ADOldLayoutWriter::Raw(const std::string& strBytes)
{
    m_strBlocks += strBytes;
    return *this;
}

// Joins header, blocks, variables and overrides in that order, whatever order the parts were
// filled in. With 100 bytes of blocks and 155 of variables, the variables start at 294 and the
// overrides at 449.
std::string ADOldLayoutWriter::Bytes() const
{
    static const char kOldStamp[] = "v7.6 15:12:33 09.06.94";
    Record header(194);
    header.AtBytes(0, kOldStamp).At16(132, m_iKind);
    const int32_t lBlocks = 194;
    const int32_t lVariables = lBlocks + static_cast<int32_t>(m_strBlocks.size());
    const int32_t lOverrides = lVariables + static_cast<int32_t>(m_strVariables.size());
    // An offset of -1 marks a part that was never filled; the block offset is written even when
    // there are no blocks.
    header.At32(138, m_strVariables.empty() ? -1 : lVariables).At32(142, -1);
    header.At32(146, m_strOverrides.empty() ? -1 : lOverrides);
    header.At32(150, lBlocks).At32(162, -1);
    return header.s + m_strBlocks + m_strVariables + m_strOverrides;
}
