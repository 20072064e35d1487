// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "Classes/NotificationCenter.h"

#include <vector>

namespace corvale {

struct NotificationCenter::Private
{
    struct Observer
    {
        Token token; // 0 once removed during a delivery
        QString name;
        Handler handler;
    };
    std::vector<Observer> observers;
    Token lastToken = 0;
    int deliveryDepth = 0;
    bool hasRemovedObservers = false;

    void compact()
    {
        std::erase_if(observers, [](const Observer& o) { return o.token == 0; });
        hasRemovedObservers = false;
    }
};

NotificationCenter::NotificationCenter() : d(std::make_unique<Private>()) {}

NotificationCenter::~NotificationCenter() = default;

NotificationCenter::Token NotificationCenter::addObserver(const QString& name, Handler handler)
{
    const Token token = ++d->lastToken;
    d->observers.push_back({token, name, std::move(handler)});
    return token;
}

void NotificationCenter::removeObserver(Token token)
{
    if (token == 0)
        return;
    for (Private::Observer& o : d->observers) {
        if (o.token == token) {
            o.token = 0;
            d->hasRemovedObservers = true;
            break;
        }
    }
    if (d->deliveryDepth == 0 && d->hasRemovedObservers)
        d->compact();
}

void NotificationCenter::post(const QString& name, const PlistDictionary& userInfo)
{
    const Notification notification{name, userInfo};
    ++d->deliveryDepth;
    const std::size_t count = d->observers.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (d->observers[i].token == 0)
            continue;
        if (!d->observers[i].name.isEmpty() && d->observers[i].name != name)
            continue;
        // A copy: the handler may add observers, which can move the vector.
        const Handler handler = d->observers[i].handler;
        handler(notification);
    }
    if (--d->deliveryDepth == 0 && d->hasRemovedObservers)
        d->compact();
}

std::size_t NotificationCenter::observerCount() const
{
    std::size_t count = 0;
    for (const Private::Observer& o : d->observers)
        count += o.token != 0 ? 1 : 0;
    return count;
}

NotificationRegistration::NotificationRegistration(NotificationCenter& center, const QString& name,
                                                   NotificationCenter::Handler handler)
    : m_center(&center), m_token(center.addObserver(name, std::move(handler)))
{}

NotificationRegistration::~NotificationRegistration()
{
    reset();
}

NotificationRegistration::NotificationRegistration(NotificationRegistration&& other) noexcept
    : m_center(std::exchange(other.m_center, nullptr)), m_token(std::exchange(other.m_token, 0))
{}

NotificationRegistration& NotificationRegistration::operator=(NotificationRegistration&& other) noexcept
{
    if (this != &other) {
        reset();
        m_center = std::exchange(other.m_center, nullptr);
        m_token = std::exchange(other.m_token, 0);
    }
    return *this;
}

void NotificationRegistration::reset()
{
    if (m_center)
        m_center->removeObserver(m_token);
    m_center = nullptr;
    m_token = 0;
}

} // namespace corvale
