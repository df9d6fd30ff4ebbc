// The reader of custom control property texts and event maps: items of the form
// name = value, where a value is a run of letters, digits and "_" or a text in double
// quotes in which two double quotes stand for one.
#pragma once

#include "platform/ryutil/ryfsparser.h"
#include "platform/ryutil/rystring.h"

#include <memory>
#include <vector>

// One item of a property text.
struct RyVBXPropertyPair {
    RyString strName;
    RyString strValue;
};

// One event of a custom control's event map.
struct RyVBXEvent {
    RyString strName;
};

class RyVBXPropertyParser : public RyFiniteStateParser {
public:
    // The complete items of the last Parse, in text order.
    const std::vector<RyVBXPropertyPair>& GetPairs() const { return m_pairs; }

protected:
    int HandleChar(char c, int iState) override;
    void FlushToken(const RyString& strToken) override;

private:
    void DropItem();

    std::vector<RyVBXPropertyPair> m_pairs;
    // The name read, waiting for its value.
    RyString m_strName;
    // The pair whose value is being read; it is appended once the value ends.
    std::unique_ptr<RyVBXPropertyPair> m_pPending;
};
