// The default layout engine on a panel of three regions with labelled fields, a virtual field
// beside the key of its relation, and two buttons, drawn as boxes with the elements' names at
// their places (panel-layout.png).
#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlaccessor.h"
#include "panel/data/jnpnlobjstore.h"
#include "panel/layout/rylayoutitem.h"
#include "panel/layout/rylayoutprops.h"
#include "panel/win/jnpnldevice.h"

#include "panel/prop/jnsvalues.h"

#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnpnlobj.h"
#include "repository/object/jntriple.h"
#include "testsupport/model_fixture.h"
#include "testsupport/scriptedui.h"
#include "testsupport/testapp.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QString>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {
class PanelLayoutTest : public StoreModelTest {
protected:
    void SetUp() override
    {
        StoreModelTest::SetUp();
        JnPnlDevice::ResetPanelDevices();
        JnPnlObjStore::ResetPnlObjStore();
        cb().createDataAccessor = [](JnObj* pObj) { return new JnPnlLargePropertyDataAccessor(pObj); };
        m_pObj = dynamic_cast<JnPnlObj*>(NewObj("Layout Panel", pk_TYPE_Panel));
        ASSERT_NE(m_pObj, nullptr);
        m_pPanel = m_pObj->pkCreateDataInstance(0, PLM_BASE);
        ASSERT_NE(m_pPanel, nullptr);
        m_pPanel->SetCurrentFilter(nullptr);
    }
    void TearDown() override
    {
        if (m_pObj) m_pObj->DeleteDataInstance(1);
        JnPnlObjStore::ResetPnlObjStore();
        JnPnlDevice::ResetPanelDevices();
        StoreModelTest::TearDown();
    }
    JnPnlElem* Add(JnPnlElem* pParent, PElemType eType, const char* pszName, int cx = 0, int cy = 0)
    {
        JnPnlElem* p = m_pPanel->pkCreateElement(eType);
        p->SetName(pszName);
        pParent->fAddPanelElement(p);
        if (cx || cy) SetLayoutPair(p, 1, cx, cy);
        return p;
    }
    // A field with the labels named and an edit of the size.
    JnPnlElem* Field(JnPnlElem* pRegion, const char* pszName, const std::vector<PElemType>& labels, int cx)
    {
        JnPnlElem* pField = Add(pRegion, 23, pszName);
        for (PElemType t : labels) {
            const std::string strLabel = std::string(pszName) + (t == 39 ? " left" : t == 40 ? " top" : " right");
            Add(pField, t, strLabel.c_str(), 60, 12);
        }
        Add(pField, 19, (std::string(pszName) + " data").c_str(), cx, 12);
        return pField;
    }
    static void SetObject(JnPnlElem* pElem, int iPropId, JnObj* pObj)
    {
        JnSvJnObj value;
        value.SetObj(pObj);
        ASSERT_TRUE(pElem->fSetPropertyValue(iPropId, &value, nullptr));
    }
    // An order that refers to a product by the product's code and shows the product's name as
    // a virtual field; the panel displays the order's view in the variable "Order", which the
    // region shows. Answers the code and the name.
    // A contents option names which of the view's attributes the panel shows.
    std::pair<JnObj*, JnObj*> OrderModel(JnPnlElem* pRegion, const std::string& strSuffix = "",
                                         const char* pszContents = nullptr)
    {
        JnObj* pOrder = NewObj(("Order Entity" + strSuffix).c_str());
        JnObj* pProduct = NewObj(("Product Entity" + strSuffix).c_str());
        JnObj* pNumber = NewObj(("Order No" + strSuffix).c_str(), pk_TYPE_Field);
        JnObj* pCode = NewObj(("Product Code" + strSuffix).c_str(), pk_TYPE_Field);
        JnObj* pName = NewObj(("Product Name" + strSuffix).c_str(), pk_TYPE_Field);
        EXPECT_TRUE(NewTrp(pOrder, pk_VERB_EntKnownFld, pNumber));
        EXPECT_TRUE(NewTrp(pProduct, pk_VERB_EntKnownFld, pCode));
        EXPECT_TRUE(NewTrp(pProduct, pk_VERB_EntHasFld, pName));
        JnTriple* pRefers = NewTrp(pOrder, pk_VERB_EntRefersEnt, pProduct);
        EXPECT_TRUE(pRefers && NewTrp(pRefers, pk_VERB_TrpVirtualFld, pName));
        JnObj* pView = NewObj("Order View", pk_TYPE_View, pOrder);
        EXPECT_TRUE(NewTrp(pOrder, pk_VERB_EntViewVw, pView));
        JnObj* pVariable = NewObj(("Order" + strSuffix).c_str(), pk_TYPE_Variable, m_pObj);
        JnTriple* pDisplays = NewTrp(m_pObj, pk_VERB_PnlDisplaysVw, pView);
        EXPECT_TRUE(pDisplays && NewTrp(pDisplays, pk_VERB_TrpForAvwVar, pVariable));
        if (pszContents) {
            JnObj* pOption = NewObj(pszContents, pk_TYPE_System);
            EXPECT_TRUE(pDisplays && pOption && NewTrp(pDisplays, pk_VERB_TrpContainsPnlSys, pOption));
        }
        SetObject(pRegion, 67, pVariable);
        return {pCode, pName};
    }
    static JnDevPair Pos(JnPnlElem* p) { return LayoutPair(p, 0, {-1, -1}); }
    // The position on the panel: the element's plus its ancestors' below the panel.
    static JnDevPair Absolute(JnPnlElem* p)
    {
        JnDevPair at{};
        for (JnPnlElem* e = p; e && e->eGetType() != 2; e = e->pkGetParent()) {
            if (e->eGetType() == 35) continue;
            const JnDevPair pos = Pos(e);
            at.x += pos.x;
            at.y += pos.y;
        }
        return at;
    }
    // The box of a control on the panel, in the picture's scale.
    static QRect Box(JnPnlElem* p)
    {
        const JnDevPair at = Absolute(p);
        const JnDevPair size = LayoutPair(p, 1);
        return QRect(at.x * kScale, at.y * kScale, std::max(size.x, 4) * kScale, std::max(size.y, 4) * kScale);
    }
    // The controls (labels, data and buttons) as boxes with their names; each region as a
    // frame around its controls, named above it.
    void Draw(QPainter& painter, JnPnlElem* p, QRect* pBounds = nullptr)
    {
        for (JnPnlElem* c : p->rkGetChildren()) {
            if (c->fIsDeleted() || lLayoutRead(c, 32, 1) == 0) continue;
            if (c->eGetType() == 3) {
                QRect bounds;
                Draw(painter, c, &bounds);
                painter.setPen(QColor(0, 90, 160));
                painter.drawRect(bounds.adjusted(-4, -4, 4, 4));
                painter.drawText(bounds.left(), bounds.top() - 6, QString::fromStdString(c->rkGetName().c_str()));
                continue;
            }
            if (c->fHasChildren()) {
                Draw(painter, c, pBounds);
                continue;
            }
            if (Pos(c).x < 0) continue;
            const QRect r = Box(c);
            if (pBounds) *pBounds = pBounds->isNull() ? r : pBounds->united(r);
            painter.setPen(QColor(60, 60, 60));
            painter.drawRect(r);
            painter.drawText(r.adjusted(3, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                             QString::fromStdString(c->rkGetName().c_str()));
        }
    }
    static constexpr int kScale = 2;

    JnPnlObj* m_pObj = nullptr;
    JnPanel* m_pPanel = nullptr;
};
} // namespace

TEST_F(PanelLayoutTest, TheEngineLaysOutLabelledFieldsInStackedRegionsBesideTheButtons)
{
    SetLayoutPair(m_pPanel, 1, 420, 320);
    ASSERT_TRUE(m_pPanel->fSetPropertyValue(142, static_cast<LONG>(1)));
    // The left labels' column (the panel's widest leading label).
    ASSERT_TRUE(m_pPanel->fSetTemporaryPropertyValue(66, 70));
    JnPnlElem* pClient = m_pPanel->pkGetElementByType(35, m_pPanel);
    if (!pClient) pClient = Add(m_pPanel, 35, "Client");
    JnPnlElem* pOk = Add(pClient, 5, "OK", 50, 14);
    JnPnlElem* pCancel = Add(pClient, 5, "Cancel", 50, 14);

    JnPnlElem* pOrder = Add(m_pPanel, 3, "Order");
    const auto [pCodeField, pNameField] = OrderModel(pOrder);
    // The virtual field comes first in the region; it follows the key of its relation.
    JnPnlElem* pProduct = Field(pOrder, "Product", {39}, 70);
    SetObject(pProduct, 4, pNameField);
    JnPnlElem* pNumber = Field(pOrder, "Number", {39}, 60);
    SetObject(pNumber, 4, pCodeField);
    JnPnlElem* pDate = Field(pOrder, "Date", {39, 41}, 50);
    // Virtual fields beside their keys, their labels hidden.
    ASSERT_TRUE(pOrder->fSetPropertyValue(144, static_cast<LONG>(1)));
    ASSERT_TRUE(pOrder->fSetPropertyValue(143, static_cast<LONG>(0)));
    JnPnlElem* pCustomer = Add(m_pPanel, 3, "Customer");
    JnPnlElem* pName = Field(pCustomer, "Name", {40}, 120);
    JnPnlElem* pNotes = Add(m_pPanel, 3, "Notes");
    JnPnlElem* pText = Field(pNotes, "Text", {}, 150);
    {
        RyPanelLayoutItem item(m_pPanel, 1, 1);
        RECT out;
        item.LayoutAt(out, nullptr, 0, 0);
    }
    // Buttons along the right edge of the working area (420 - 13 wide), 10 apart.
    const int X = 420 - 13 - 10 - 50;
    EXPECT_EQ(Pos(pOk), (JnDevPair{X, 10}));
    EXPECT_EQ(Pos(pCancel), (JnDevPair{X, 34}));
    // Regions from the start point (8, 0), each below the previous one by the region spacing.
    EXPECT_EQ(Pos(pOrder), (JnDevPair{8, 0}));
    EXPECT_GT(Pos(pCustomer).y, Pos(pOrder).y);
    EXPECT_GT(Pos(pNotes).y, Pos(pCustomer).y);
    // Fields stacked with the field spacing (4); a left label aligned on the left label
    // width (70), the data beside it, a right label after the data, a top label over it.
    EXPECT_EQ(Pos(pNumber), (JnDevPair{0, 0}));
    EXPECT_EQ(Pos(pDate), (JnDevPair{0, 12 + 4}));
    // The virtual field right of its key field (whose extent holds the field spacing after its
    // data) by the field spacing, at its top; its label kept but invisible, its data at its own
    // origin.
    EXPECT_EQ(Pos(pProduct), (JnDevPair{70 + 60 + 4 + 4, 0}));
    JnPnlElem* pProductLeft = pProduct->pkGetElementByName(39, "Product left", pProduct);
    JnPnlElem* pProductData = pProduct->pkGetElementByName(19, "Product data", pProduct);
    ASSERT_TRUE(pProductLeft && pProductData);
    EXPECT_EQ(lLayoutRead(pProductLeft, 32, 1), 0);
    EXPECT_EQ(Pos(pProductData), (JnDevPair{0, 0}));
    JnPnlElem* pDateData = pDate->pkGetElementByName(19, "Date data", pDate);
    JnPnlElem* pDateRight = pDate->pkGetElementByName(41, "Date right", pDate);
    ASSERT_TRUE(pDateData && pDateRight);
    EXPECT_EQ(Pos(pDateData), (JnDevPair{70, 0}));
    // The data's extent takes the field spacing after the data.
    EXPECT_EQ(Pos(pDateRight), (JnDevPair{70 + 50 + 4, 0}));
    JnPnlElem* pNameTop = pName->pkGetElementByName(40, "Name top", pName);
    JnPnlElem* pNameData = pName->pkGetElementByName(19, "Name data", pName);
    ASSERT_TRUE(pNameTop && pNameData);
    EXPECT_EQ(Pos(pNameTop), (JnDevPair{0, 0}));
    EXPECT_EQ(Pos(pNameData), (JnDevPair{0, 12}));
    JnPnlElem* pTextData = pText->pkGetElementByName(19, "Text data", pText);
    ASSERT_NE(pTextData, nullptr);
    EXPECT_EQ(Pos(pTextData), (JnDevPair{0, 0}));
    // The regions and fields are marked laid out; the labels keep their visible flags.
    EXPECT_EQ(lLayoutRead(pOrder, 152), 1);

    QImage picture(840, 640 + 40, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        QFont font = painter.font();
        font.setPixelSize(11);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.translate(0, 20);
        painter.drawRect(0, 0, (420 - 13) * kScale - 1, (320 - 19) * kScale - 1);
        Draw(painter, m_pPanel);
    }
    EXPECT_TRUE(picture.save(QString::fromStdString(TarnPictureDir() + "/panel-layout.png")));
}

// The display's contents option chooses the attributes whose relations group the fields: a
// virtual field follows its key only when its attribute is among them; otherwise it keeps its
// place in the region. With label virtuals on its label shows.
TEST_F(PanelLayoutTest, AVirtualFieldFollowsItsKeyWhenTheContentsOptionShowsIt)
{
    const struct {
        const char* pszContents;
        bool fBeside; // the virtual field right of its key
    } cases[] = {
        {nullptr, true}, {"All", true}, {"Nonkey", true}, {"Keys", false}, {"Target_attributes", true},
    };
    int i = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszContents ? c.pszContents : "no option");
        const std::string strSuffix = " " + std::to_string(++i);
        JnPnlElem* pRegion = Add(m_pPanel, 3, ("Region" + strSuffix).c_str());
        const auto [pCode, pName] = OrderModel(pRegion, strSuffix, c.pszContents);
        JnPnlElem* pProduct = Field(pRegion, "Product", {39}, 70);
        SetObject(pProduct, 4, pName);
        JnPnlElem* pNumber = Field(pRegion, "Number", {39}, 60);
        SetObject(pNumber, 4, pCode);
        ASSERT_TRUE(pRegion->fSetPropertyValue(144, static_cast<LONG>(1)));
        pRegion->Layout(0, 1);
        if (c.fBeside) {
            EXPECT_EQ(Pos(pNumber).y, 0);
            EXPECT_EQ(Pos(pProduct).y, 0);
            EXPECT_GT(Pos(pProduct).x, Pos(pNumber).x);
        } else {
            EXPECT_EQ(Pos(pProduct), (JnDevPair{0, 0}));
            EXPECT_GT(Pos(pNumber).y, 0);
        }
        JnPnlElem* pLabel = pProduct->pkGetElementByName(39, "Product left", pProduct);
        ASSERT_NE(pLabel, nullptr);
        EXPECT_EQ(lLayoutRead(pLabel, 32, 1), 1);
    }
}
