/*
 * Builds a floating window from plain Qt widgets and hands it out behind the VLDAbout::Face
 * interface. The constructor lays out a fixed title, two labels whose text can change and a
 * button; after that the caller drives it through show, close and the two setters. Closing hides
 * the widget without destroying it, so the same object can be shown again with its texts kept.
 */
#include "app/ui/VLDAboutWindow.h"

#include "foundation/VLDLocalization.h"

#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>

namespace {

QString text(const std::string& value) {
    return QString::fromStdString(value);
}

class AboutWindow : public VLDAbout::Face {
public:
    AboutWindow() : widget(std::make_unique<QWidget>(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint)) {
        widget->setObjectName("VLDAbout");
        widget->setWindowTitle(text(localizedAppString("About Velonmar")));
        auto* layout = new QVBoxLayout(widget.get());
        auto* name = new QLabel(QStringLiteral("Velonmar"), widget.get());
        QFont large = name->font();
        // Scales the label's own font, so a 10 point default gives a 16 point title.
        large.setPointSizeF(large.pointSizeF() * 1.6);
        large.setBold(true);
        name->setFont(large);
        name->setAlignment(Qt::AlignHCenter);
        versionField = new QLabel(widget.get());
        versionField->setObjectName("versionFieldText");
        versionField->setAlignment(Qt::AlignHCenter);
        // The designed text, kept when the build names no identifier.
        buildField = new QLabel(text(localizedAppString("Development build")), widget.get());
        buildField->setObjectName("buildAboutFieldText");
        buildField->setAlignment(Qt::AlignHCenter);
        auto* closeButton = new QPushButton(text(localizedAppString("Close")), widget.get());
        QObject::connect(closeButton, &QPushButton::clicked, widget.get(), &QWidget::close);
        layout->addWidget(name);
        layout->addWidget(versionField);
        layout->addWidget(buildField);
        layout->addWidget(closeButton, 0, Qt::AlignHCenter);
        widget->setMinimumWidth(260);
    }

    bool isVisible() const override { return widget->isVisible(); }
    void show() override {
        widget->show();
        // show() does not restack a window that is already on screen, so raise() brings it forward
        // in that case.
        widget->raise();
    }
    void close() override { widget->close(); }
    void setVersionText(const std::string& value) override {
        versionField->setText(text(fmtVersion(value)));
    }
    void setBuildText(const std::string& value) override { buildField->setText(text(value)); }

private:
    static std::string fmtVersion(const std::string& value) {
        return localizedAppString("Version") + " " + value;
    }

    // Owns the whole tree: the layout, labels and button are its children and go with it, so the
    // two label pointers below must not be deleted.
    std::unique_ptr<QWidget> widget;
    QLabel* versionField = nullptr;
    QLabel* buildField = nullptr;
};

} // namespace

std::unique_ptr<VLDAbout::Face> makeAboutWindow() {
    return std::make_unique<AboutWindow>();
}
