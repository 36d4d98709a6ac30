#pragma once
// The font of a text region: family, variant and pixel-size menus over the device's font catalog,
// and a button that starts a font upload. It follows the region's "font" and "size" reports and
// sets them with a local echo. Place it inside the region's segments.

#include "link/osc_value.h"

#include <QHash>
#include <QWidget>

class AppButton;
class FontCatalog;
class NeumorphicDropdown;
class OscRegistry;
class QLabel;
class QStackedWidget;

class FontControls : public QWidget {
    Q_OBJECT
public:
    static constexpr int kInitialSizePx = 64;

    explicit FontControls(FontCatalog &catalog, QWidget *parent = nullptr);
    ~FontControls() override;

    int fontIndex() const { return _fontIndex; }
    int sizePx() const { return _sizePx; }

    NeumorphicDropdown *familyMenu() const { return _family; }
    NeumorphicDropdown *variantMenu() const { return _variant; }
    NeumorphicDropdown *sizeMenu() const { return _size; }
    AppButton *uploadButton() const { return _upload; }
    // "No fonts on device" or "Loading fonts…" while there is nothing to choose from.
    QLabel *messageLabel() const { return _message; }
    bool showsMenus() const;

signals:
    void uploadRequested();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void _start();
    void _onFont(const OscArgs &args);
    void _onSize(const OscArgs &args);
    void _rebuild();
    void _chooseFamily(int index);
    void _chooseVariant(int index);
    void _chooseSize(int index);
    void _send(const QString &leaf, int value);

    FontCatalog &_catalog;
    OscRegistry *_registry = nullptr;
    QString _base; // empty until started, and when no segment encloses it
    bool _started = false;
    int _fontIndex = 0;
    int _sizePx = kInitialSizePx;
    QHash<int, QString> _variantNames; // by font index, for the variant menu

    QStackedWidget *_views;
    QLabel *_message;
    NeumorphicDropdown *_family;
    NeumorphicDropdown *_variant;
    NeumorphicDropdown *_size;
    AppButton *_upload;
};
