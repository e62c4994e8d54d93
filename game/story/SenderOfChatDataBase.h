#pragma once
// Who a chat message is from: a known character answers with its own name, a stranger with a new
// generated one each time it is asked.
#include <memory>
#include <string>

namespace nw::game {

struct NameGeneratorScriptableObject;

class SenderOfChatDataBase {
public:
    virtual ~SenderOfChatDataBase() = default;
    virtual std::string GetName() = 0;

    std::string name;
};

class KnownSenderBase final : public SenderOfChatDataBase {
public:
    explicit KnownSenderBase(std::string senderName) { name = std::move(senderName); }
    std::string GetName() override { return name; }
};

class OtherSenderBase final : public SenderOfChatDataBase {
public:
    explicit OtherSenderBase(std::shared_ptr<const NameGeneratorScriptableObject> nameGenerator)
        : nameGenerator_(std::move(nameGenerator)) {}
    // A fresh name from the name generator; "????" without one, so a message is never nameless.
    std::string GetName() override;

private:
    std::shared_ptr<const NameGeneratorScriptableObject> nameGenerator_;
};

}  // namespace nw::game
