#pragma once
// The contract that binds a control to a device address: resolved once from the enclosing address
// segments when the control is first shown, registered with the registry of the binding context its
// owner provides (binding_context.h), fed with the last known value at once, logged after the frame,
// and unregistered when the control goes away.

#include "link/osc_log_sink.h"
#include "link/osc_value.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class Network;
class OscRegistry;
class QWidget;

class OscBinding : public QObject {
    Q_OBJECT
public:
    // Applies a received argument list to the control; what it returns colours the log entry.
    using MessageHandler = std::function<OscStatus(const OscArgs &)>;

    // control: the widget whose position decides the address; the binding is its child.
    // onOscMessage: absent means every message is answered with ERROR.
    explicit OscBinding(QWidget *control, MessageHandler onOscMessage = {});
    ~OscBinding() override;

    // When false (set before the first show) the control never resolves an address and stays unbound.
    void setBindEnabled(bool enabled) { _bindEnabled = enabled; }
    bool bindEnabled() const { return _bindEnabled; }

    // Resolves and registers now if not done yet; the first show does this by itself. Pages that are
    // built hidden and kept alive bind their whole tree with bindTree.
    void bind();
    static void bindTree(QWidget *root);

    bool isBound() const { return _bound; }
    const QString &oscAddress() const { return _oscAddress; }

    // Sends value (one argument) or args (one argument each) to the address, or to subpath: an
    // absolute address when it starts with "/", else appended to the address. The message goes out
    // paced; the registry and every other view of the target follow at once, connected or not.
    // True when the link took the message. Throws OscBuildError for an address the link refuses.
    bool sendOsc(const OscValue &value, const QString &subpath = {});
    bool sendOsc(const OscArgs &args, const QString &subpath = {});
    // Sends several messages together, to leave in one paced flush (one bundle after a quiet
    // window); each message's address is a subpath as above. The registry and every other view
    // follow each message. True when the link took them. Throws OscBuildError, sending nothing,
    // when one address is refused.
    bool sendOscGroup(const QList<OscMessage> &messages);

signals:
    // The control has been placed: first shown, or bound with a page built hidden. Emitted once,
    // whether or not an address follows, so views that follow addresses of their own (not one bound
    // address) start with everything else on their page.
    void placed();
    // The address has been resolved (not emitted when the control stays unbound).
    void bound(const QString &oscAddress);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool _resolveContext();
    OscStatus _applyOsc(const OscArgs &args);
    void _handleOsc(const OscArgs &args);
    QString _target(const QString &subpath) const;
    void _dispatchLocal(const QString &target, const OscArgs &args);

    QWidget *_control;
    MessageHandler _onOscMessage;
    bool _bindEnabled = true;
    bool _bound = false;
    QString _oscAddress;
    OscRegistry *_registry = nullptr;
    Network *_network = nullptr;
};
