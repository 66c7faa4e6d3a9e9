/*
 * Holds fixed per-court tables of cone marker top-left corners and square side lengths, plus the
 * object names used on each court panel. coneCount and coneRect read the same tables, so every
 * index below the count has a rect; the position of an entry in its table is the cone number.
 */
#include "ConeLayout.h"

#include <array>
#include <span>

namespace korvel {
namespace {

// Top-left corners in pixels inside the court panel, listed in cone order.
constexpr std::array<QPoint, 12> kBasketCones{{
    {264, 236}, {264, 117}, {190, 38}, {158, 117}, {125, 38}, {53, 117},
    {53, 236}, {53, 356}, {126, 435}, {158, 356}, {189, 435}, {264, 356},
}};

constexpr std::array<QPoint, 14> kFootballCones{{
    {249, 240}, {207, 168}, {248, 98}, {207, 26}, {126, 27}, {85, 98}, {125, 169},
    {85, 240}, {125, 310}, {85, 381}, {125, 452}, {207, 453}, {248, 382}, {207, 311},
}};

constexpr std::array<QPoint, 14> kFutSalCones{{
    {275, 238}, {207, 193}, {274, 147}, {206, 87}, {114, 87}, {48, 147}, {114, 191},
    {48, 238}, {114, 281}, {48, 329}, {114, 391}, {206, 391}, {274, 330}, {207, 282},
}};

constexpr std::array<QPoint, 12> kVoleyCones{{
    {264, 448}, {264, 310}, {206, 239}, {264, 167}, {264, 28}, {134, 63},
    {53, 28}, {53, 167}, {111, 239}, {53, 310}, {53, 448}, {184, 414},
}};

// The span views a static array, so it stays valid after return. A Court outside the listed ones
// gives an empty span and a cone count of 0.
std::span<const QPoint> topLeftsOf(Court court)
{
    switch (court) {
    case Court::Basket:
        return kBasketCones;
    case Court::Football:
        return kFootballCones;
    case Court::FutSal:
        return kFutSalCones;
    case Court::Voley:
        return kVoleyCones;
    }
    return {};
}

// Markers are square; this is the side length in pixels for each court.
int coneSize(Court court)
{
    switch (court) {
    case Court::Basket:
        return 14;
    case Court::Football:
        return 9;
    case Court::FutSal:
    case Court::Voley:
        return 12;
    }
    return 0;
}

}  // namespace

int coneCount(Court court)
{
    return static_cast<int>(topLeftsOf(court).size());
}

// No bounds check is made: cone must be from 0 to coneCount(court) - 1. For Football, cone 13
// gives QRect(207, 311, 9, 9).
QRect coneRect(Court court, int cone)
{
    const int size = coneSize(court);
    return {topLeftsOf(court)[static_cast<std::size_t>(cone)], QSize(size, size)};
}

QString courtPanelName(Court court)
{
    switch (court) {
    case Court::Basket:
        return QStringLiteral("basketCourtPanel");
    case Court::Football:
        return QStringLiteral("footballCourtPanel");
    case Court::FutSal:
        return QStringLiteral("futSalCourtPanel");
    case Court::Voley:
        return QStringLiteral("voleyCourtPanel");
    }
    return {};
}

// Callers append a one-based number to this stem, e.g. "basketCourtPicture1".
QString courtPictureStem(Court court)
{
    switch (court) {
    case Court::Basket:
        return QStringLiteral("basketCourtPicture");
    case Court::Football:
        return QStringLiteral("footballCourtPicture");
    case Court::FutSal:
        return QStringLiteral("futSalCourtPicture");
    case Court::Voley:
        return QStringLiteral("voleyCourtPicture");
    }
    return {};
}

QString restMarkerName(Court court)
{
    switch (court) {
    case Court::Basket:
        return QStringLiteral("basketRestMarker");
    case Court::Football:
        return QStringLiteral("footballRestMarker");
    case Court::FutSal:
        return QStringLiteral("futSalRestMarker");
    case Court::Voley:
        return QStringLiteral("voleyRestMarker");
    }
    return {};
}

}  // namespace korvel
