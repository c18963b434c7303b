#pragma once

#include <QComboBox>

#include <functional>
#include <utility>

// A pop-up that tells its owner it is about to open, so that items built on first need are there.
class VLDWillPopUpComboBox : public QComboBox {
public:
    VLDWillPopUpComboBox(QWidget* parent, std::function<void()> willPopUp)
        : QComboBox(parent), willPopUp(std::move(willPopUp)) {}

    void showPopup() override {
        if (willPopUp)
            willPopUp();
        QComboBox::showPopup();
    }

private:
    std::function<void()> willPopUp;
};
