#pragma once
// The host as the component and its event handlers reach it: every call goes
// on to the host the component was given, and the questions put to the user
// (message boxes and dialogs) are counted. SwapDisk tells by the count whether
// the volume handler asked anyone.
#include "unzip/UnzipHost.h"

class TCountedHost final : public TUnzipHost {
public:
    explicit TCountedHost(TUnzipHost& host) : host_(&host) {}

    void SetHost(TUnzipHost& host) { host_ = &host; }
    // How many questions were put so far.
    long Questions() const { return questions_; }

    TBoxAnswer ShowMessageBox(TBoxKind kind, std::string_view caption, std::string_view text,
                              TBoxButtons buttons) override {
        ++questions_;
        return host_->ShowMessageBox(kind, caption, text, buttons);
    }
    void ProcessMessages() override { host_->ProcessMessages(); }
    void SetWaitCursor(bool wait) override { host_->SetWaitCursor(wait); }
    std::optional<std::string> OpenFileDialog(std::string_view title, std::string_view filter,
                                              std::string_view initialDir) override {
        ++questions_;
        return host_->OpenFileDialog(title, filter, initialDir);
    }
    std::optional<std::string> ChooseDirectory(std::string_view startDir) override {
        ++questions_;
        return host_->ChooseDirectory(startDir);
    }

private:
    TUnzipHost* host_;
    long questions_ = 0;
};
