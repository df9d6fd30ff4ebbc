// The session bus layer on Qt DBus: one private connection, a virtual object tree under the
// root, and a watcher of the peers that hold objects.
#include "platform/rybus/rybus.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QStringList>

// Carries calls between the session bus and a RyBusHandler. fStart opens a named connection, hangs
// a RyBusTree on the root path and sets up the peer watcher. A message's arguments become
// RyBusValue objects, the handler answers, and the answer goes back as a reply or a bus error. In
// a RyBusValue, strType says which field holds the content, and both directions of conversion
// depend on it. While the server is stopped, the name and peer methods do nothing or answer false.
RyBusValue RyBusValue::Int(int32_t iValue)
{
    RyBusValue v;
    v.i = iValue;
    return v;
}

RyBusValue RyBusValue::Double(double dValue)
{
    RyBusValue v;
    v.strType = "d";
    v.d = dValue;
    return v;
}

RyBusValue RyBusValue::Text(std::u16string strValue)
{
    RyBusValue v;
    v.strType = "s";
    v.str = std::move(strValue);
    return v;
}

// The path is kept in str just like a text; only the type "o" makes ToVariant send it as an object
// path.
RyBusValue RyBusValue::Path(const std::string& strPath)
{
    RyBusValue v;
    v.strType = "o";
    v.str = QString::fromStdString(strPath).toStdU16String();
    return v;
}

RyBusValue RyBusValue::Ints(std::vector<int32_t> aiValues)
{
    RyBusValue v;
    v.strType = "ai";
    v.ai = std::move(aiValues);
    return v;
}

RyBusValue RyBusValue::Values(std::vector<RyBusValue> avValues)
{
    RyBusValue v;
    v.strType = "av";
    v.av = std::move(avValues);
    return v;
}

const char* RyBusErrorName(RyBusAnswer answer)
{
    switch (answer) {
    case RyBusAnswer::UnknownObject: return "org.freedesktop.DBus.Error.UnknownObject";
    case RyBusAnswer::UnknownInterface: return "org.freedesktop.DBus.Error.UnknownInterface";
    case RyBusAnswer::UnknownMethod: return "org.freedesktop.DBus.Error.UnknownMethod";
    case RyBusAnswer::InvalidArgs: return "org.freedesktop.DBus.Error.InvalidArgs";
    case RyBusAnswer::AccessDenied: return "org.freedesktop.DBus.Error.AccessDenied";
    case RyBusAnswer::Failed: return "org.freedesktop.DBus.Error.Failed";
    case RyBusAnswer::Reply: break;
    }
    return "";
}

namespace {
// Qt DBus finds connections by name, so connecting and disconnecting must use the same one.
const QString kConnectionName = QStringLiteral("TarnAutomation");

// A value of a message; false for a type the server has no use for.
bool fFromVariant(const QVariant& var, RyBusValue& value);

// Reads the arrays that Qt DBus hands over still marshalled. The signature decides the reading,
// and value is written only on success.
bool fFromArgument(const QDBusArgument& arg, RyBusValue& value)
{
    const QString strSig = arg.currentSignature();
    if (strSig == QLatin1String("ai")) {
        QList<int> list;
        arg >> list;
        value = RyBusValue::Ints(std::vector<int32_t>(list.begin(), list.end()));
        return true;
    }
    if (strSig == QLatin1String("av")) {
        std::vector<RyBusValue> values;
        arg.beginArray();
        // Each element of "av" is a variant of its own and goes back through fFromVariant, so
        // lists can nest. One element of an unsupported type fails the whole list.
        while (!arg.atEnd()) {
            QDBusVariant inner;
            arg >> inner;
            RyBusValue v;
            if (!fFromVariant(inner.variant(), v)) return false;
            values.push_back(std::move(v));
        }
        arg.endArray();
        value = RyBusValue::Values(std::move(values));
        return true;
    }
    return false;
}

// Accepts only the types RyBusValue can hold. A boolean, an unsigned or a 64-bit integer matches
// no case and gives false, which the caller turns into InvalidArgs.
bool fFromVariant(const QVariant& var, RyBusValue& value)
{
    switch (var.metaType().id()) {
    case QMetaType::Int: value = RyBusValue::Int(var.toInt()); return true;
    case QMetaType::Double: value = RyBusValue::Double(var.toDouble()); return true;
    case QMetaType::QString: value = RyBusValue::Text(var.toString().toStdU16String()); return true;
    case QMetaType::QStringList: {
        value = RyBusValue();
        value.strType = "as";
        for (const QString& str : var.toStringList()) value.as.push_back(str.toStdU16String());
        return true;
    }
    default: break;
    }
    // The Qt DBus types have no constant id to use as a case label, so they are compared as meta
    // types.
    if (var.metaType() == QMetaType::fromType<QDBusObjectPath>()) {
        value = RyBusValue::Path(var.value<QDBusObjectPath>().path().toStdString());
        return true;
    }
    if (var.metaType() == QMetaType::fromType<QDBusArgument>()) return fFromArgument(var.value<QDBusArgument>(), value);
    return false;
}

// The reverse of fFromVariant. "av" recurses for each element, and a type not tested for here is
// sent as the integer i, which is also how "i" itself is handled.
QVariant ToVariant(const RyBusValue& value)
{
    const std::string& t = value.strType;
    if (t == "d") return value.d;
    if (t == "s") return QString::fromStdU16String(value.str);
    if (t == "o") return QVariant::fromValue(QDBusObjectPath(QString::fromStdU16String(value.str)));
    if (t == "ai") return QVariant::fromValue(QList<int>(value.ai.begin(), value.ai.end()));
    if (t == "as") {
        QStringList list;
        for (const std::u16string& str : value.as) list << QString::fromStdU16String(str);
        return list;
    }
    if (t == "av") {
        QVariantList list;
        for (const RyBusValue& v : value.av) list << ToVariant(v);
        return list;
    }
    return value.i;
}

// Receives the messages for the root and all paths below it, so objects need no QObject of their
// own. The handler is borrowed and must outlive the tree.
class RyBusTree : public QDBusVirtualObject {
public:
    explicit RyBusTree(RyBusHandler* pHandler) : m_pHandler(pHandler) {}

    // Empty because handleMessage answers Introspect itself with the handler's whole document.
    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        const std::string strPath = message.path().toStdString();
        if (message.interface() == QLatin1String("org.freedesktop.DBus.Introspectable") &&
            message.member() == QLatin1String("Introspect")) {
            std::string strXml;
            RyBusAnswer answer = m_pHandler->Introspect(strPath, message.service().toStdString(), strXml);
            if (answer != RyBusAnswer::Reply)
                connection.send(message.createErrorReply(RyBusErrorName(answer), message.path()));
            else
                connection.send(message.createReply(QString::fromStdString(strXml)));
            // True tells Qt DBus that the message has been dealt with, so it sends no error of its
            // own.
            return true;
        }
        RyBusCall call;
        call.strPath = strPath;
        call.strInterface = message.interface().toStdString();
        call.strMember = message.member().toStdString();
        call.strSignature = message.signature().toStdString();
        call.strSender = message.service().toStdString();
        RyBusAnswer answer = RyBusAnswer::Reply;
        // One argument that cannot be converted is enough to keep the call from the handler; the
        // caller gets InvalidArgs instead.
        for (const QVariant& var : message.arguments()) {
            RyBusValue value;
            if (!fFromVariant(var, value)) answer = RyBusAnswer::InvalidArgs;
            call.args.push_back(std::move(value));
        }
        std::vector<RyBusValue> reply;
        if (answer == RyBusAnswer::Reply) answer = m_pHandler->Call(call, reply);
        if (answer != RyBusAnswer::Reply) {
            // Only Failed may bring its own text, as the first reply value. Other errors name the
            // call, in the form "interface.member (signature) at path".
            QString strText =
                answer == RyBusAnswer::Failed && !reply.empty()
                    ? QString::fromStdU16String(reply[0].str)
                    : QStringLiteral("%1.%2 (%3) at %4")
                          .arg(message.interface(), message.member(), message.signature(), message.path());
            connection.send(message.createErrorReply(RyBusErrorName(answer), strText));
            return true;
        }
        QList<QVariant> values;
        for (const RyBusValue& value : reply) values << ToVariant(value);
        connection.send(message.createReply(values));
        return true;
    }

private:
    RyBusHandler* m_pHandler;
};
} // namespace

// The three pointers are set together by fStart and cleared together by Stop; pConnection is the
// one tested to see whether the server runs.
struct RyBusServer::Impl {
    RyBusHandler* pHandler;
    std::unique_ptr<QDBusConnection> pConnection;
    std::unique_ptr<RyBusTree> pTree;
    std::unique_ptr<QDBusServiceWatcher> pWatcher;
    QString strRoot;
};

RyBusServer::RyBusServer(RyBusHandler* pHandler) : m_pImpl(std::make_unique<Impl>()) { m_pImpl->pHandler = pHandler; }

RyBusServer::~RyBusServer() { Stop(); }

bool RyBusServer::fStart(const std::string& strRoot)
{
    // Starting again succeeds without looking at strRoot: the root of the first start stays in
    // use.
    if (m_pImpl->pConnection) return true;
    // Everything is built in locals and moved into the members at the end, so a failed start
    // leaves the server stopped and fStart can be called again.
    auto pConnection =
        std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(QDBusConnection::SessionBus, kConnectionName));
    if (!pConnection->isConnected()) {
        // Qt DBus keeps even a failed connection under its name. Without this a later start would
        // be handed the same dead connection.
        QDBusConnection::disconnectFromBus(kConnectionName);
        return false;
    }
    auto pTree = std::make_unique<RyBusTree>(m_pImpl->pHandler);
    const QString strPath = QString::fromStdString(strRoot);
    if (!pConnection->registerVirtualObject(strPath, pTree.get(), QDBusConnection::SubPath)) {
        QDBusConnection::disconnectFromBus(kConnectionName);
        return false;
    }
    auto pWatcher = std::make_unique<QDBusServiceWatcher>();
    pWatcher->setConnection(*pConnection);
    pWatcher->setWatchMode(QDBusServiceWatcher::WatchForUnregistration);
    RyBusHandler* pHandler = m_pImpl->pHandler;
    // The lambda holds the handler and not the server, so the handler must live for as long as the
    // watcher does.
    QObject::connect(pWatcher.get(), &QDBusServiceWatcher::serviceUnregistered,
                     [pHandler](const QString& strPeer) { pHandler->PeerGone(strPeer.toStdString()); });
    m_pImpl->pConnection = std::move(pConnection);
    m_pImpl->pTree = std::move(pTree);
    m_pImpl->pWatcher = std::move(pWatcher);
    m_pImpl->strRoot = strPath;
    return true;
}

// The order matters. The watcher goes first, so no PeerGone arrives during the teardown; the tree
// is unregistered while the connection still exists, and is deleted last because the connection
// refers to it until then. A second call returns at once, so the destructor may follow an explicit
// Stop.
void RyBusServer::Stop()
{
    if (!m_pImpl->pConnection) return;
    m_pImpl->pWatcher.reset();
    m_pImpl->pConnection->unregisterObject(m_pImpl->strRoot, QDBusConnection::UnregisterTree);
    m_pImpl->pConnection.reset();
    QDBusConnection::disconnectFromBus(kConnectionName);
    m_pImpl->pTree.reset();
}

bool RyBusServer::fIsStarted() const { return m_pImpl->pConnection != nullptr; }

bool RyBusServer::fOwnName(const std::string& strName)
{
    if (!m_pImpl->pConnection) return false;
    QDBusConnectionInterface* pBus = m_pImpl->pConnection->interface();
    if (!pBus) return false;
    QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply =
        pBus->registerService(QString::fromStdString(strName), QDBusConnectionInterface::DontQueueService,
                              QDBusConnectionInterface::DontAllowReplacement);
    // A valid reply only means that the bus daemon answered; the name is owned only when the value
    // says ServiceRegistered.
    return reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered;
}

void RyBusServer::ReleaseName(const std::string& strName)
{
    if (!m_pImpl->pConnection) return;
    if (QDBusConnectionInterface* pBus = m_pImpl->pConnection->interface())
        pBus->unregisterService(QString::fromStdString(strName));
}

// A watch asked for while the server is stopped is not remembered, and Stop drops the existing
// ones, so peers must be watched anew after each start.
void RyBusServer::WatchPeer(const std::string& strPeer)
{
    if (m_pImpl->pWatcher) m_pImpl->pWatcher->addWatchedService(QString::fromStdString(strPeer));
}

void RyBusServer::UnwatchPeer(const std::string& strPeer)
{
    if (m_pImpl->pWatcher) m_pImpl->pWatcher->removeWatchedService(QString::fromStdString(strPeer));
}

// Asks the bus daemon and waits for its answer. uid is written only when true is returned.
bool RyBusServer::fPeerUid(const std::string& strPeer, uint32_t& uid) const
{
    if (!m_pImpl->pConnection || strPeer.empty()) return false;
    QDBusConnectionInterface* pBus = m_pImpl->pConnection->interface();
    if (!pBus) return false;
    QDBusReply<uint> reply = pBus->serviceUid(QString::fromStdString(strPeer));
    if (!reply.isValid()) return false;
    uid = reply.value();
    return true;
}
