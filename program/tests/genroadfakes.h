// Fakes in the families' places on the driver's roads, through the one door a family has: while
// it lives, a replaced descriptor is out and a copy of it with the fake is in; at its end the
// families' own come back.
#pragma once

#include "program/gen/base/jngenlang.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <map>
#include <string>
#include <vector>

class GenRoadFakes {
public:
    GenRoadFakes() = default;
    GenRoadFakes(const GenRoadFakes&) = delete;
    GenRoadFakes& operator=(const GenRoadFakes&) = delete;
    ~GenRoadFakes()
    {
        for (const JnGenLanguage& fake : m_fakes) RemoveGenLanguage(&fake);
        for (const JnGenLanguage* pOwn : m_owns) EXPECT_EQ(RegisterGenLanguage(pOwn), 1) << pOwn->pszFamily;
    }

    // The language's function generator; none: its functions are not generated.
    void Function(const char* pszLanguage, JnFunctionGenFactory factory)
    {
        const JnGenLanguage* pNow = pkFindGenLanguage(pszLanguage);
        ASSERT_NE(pNow, nullptr) << pszLanguage;
        JnGenLanguage fake = *pNow;
        fake.eRoad = factory ? Own(pNow)->eRoad : JnGenRoad::None;
        fake.factory = std::move(factory);
        Replace(pNow, std::move(fake));
    }
    // The RPG generator of the language's road; none: its functions are not generated.
    void RPG(const char* pszLanguage, JnRPGGenFactory factory)
    {
        const JnGenLanguage* pNow = pkFindGenLanguage(pszLanguage);
        ASSERT_NE(pNow, nullptr) << pszLanguage;
        JnGenLanguage fake = *pNow;
        fake.eRoad = factory ? Own(pNow)->eRoad : JnGenRoad::None;
        fake.rpgFactory = std::move(factory);
        Replace(pNow, std::move(fake));
    }
    // The RPG roads' device steps, all from one fake family in place of those that give them.
    void Devices(JnRPGDeviceGenerators devices)
    {
        if (m_pDevices) {
            RemoveGenLanguage(m_pDevices);
            m_fakes.remove_if([&](const JnGenLanguage& l) { return &l == m_pDevices; });
            m_pDevices = nullptr;
        }
        const std::vector<const JnGenLanguage*> now = GenLanguages();
        for (const JnGenLanguage* pLanguage : now) {
            const JnRPGDeviceGenerators& given = pLanguage->devices;
            if (!given.display && !given.loadTopic && !given.panelGroup && !given.printer) continue;
            JnGenLanguage fake = *pLanguage;
            fake.devices = {};
            Replace(pLanguage, std::move(fake));
        }
        JnGenLanguage fake;
        fake.pszFamily = "devicesfake";
        fake.devices = std::move(devices);
        m_fakes.push_back(std::move(fake));
        m_pDevices = &m_fakes.back();
        ASSERT_EQ(RegisterGenLanguage(m_pDevices), 1);
    }

private:
    // The family's own descriptor behind a fake, or itself.
    const JnGenLanguage* Own(const JnGenLanguage* pNow)
    {
        auto it = m_ownOf.find(pNow);
        return it == m_ownOf.end() ? pNow : it->second;
    }
    void Replace(const JnGenLanguage* pNow, JnGenLanguage fake)
    {
        const JnGenLanguage* pOwn = Own(pNow);
        RemoveGenLanguage(pNow);
        auto it = std::find_if(m_fakes.begin(), m_fakes.end(), [&](const JnGenLanguage& l) { return &l == pNow; });
        if (it != m_fakes.end()) {
            m_ownOf.erase(pNow);
            m_fakes.erase(it);
        } else {
            m_owns.push_back(pOwn);
        }
        m_fakes.push_back(std::move(fake));
        m_ownOf[&m_fakes.back()] = pOwn;
        std::string strWhy;
        ASSERT_EQ(RegisterGenLanguage(&m_fakes.back(), &strWhy), 1) << strWhy;
    }

    std::list<JnGenLanguage> m_fakes;
    std::map<const JnGenLanguage*, const JnGenLanguage*> m_ownOf;
    std::vector<const JnGenLanguage*> m_owns;
    const JnGenLanguage* m_pDevices = nullptr;
};
