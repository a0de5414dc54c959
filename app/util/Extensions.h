#pragma once

#include <array>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Object.h"

enum class StringComparison { Ordinal, OrdinalIgnoreCase, CurrentCulture, CurrentCultureIgnoreCase, InvariantCulture, InvariantCultureIgnoreCase };

class StringExtensions {
public:
    static bool Contains(const std::string& source, const std::string& target, StringComparison comparison);
    // Decimal character references ("&#66;") to characters. Every "&#" goes, also
    // where nothing after it decodes.
    static std::string DecodeHtmlChars(const std::string& source);
    static std::string ToCamelCase(const std::string& source);
    // The text as a sentence: a full stop is added only where it does not end in one already
    // (".", or the ideographic "\u3002").
    static std::string EndSentence(const std::string& source);
    // The values of a keyed table in its own order, joined by the delimiter.
    template <class Table>
    static std::string ToDelimString(const Table& table, const std::string& delimiter) {
        std::ostringstream out;
        bool first = true;
        for (const auto& [key, value] : table) {
            if (!first) out << delimiter;
            first = false;
            out << value;
        }
        return out.str();
    }
};

namespace detail {
inline std::mt19937& ExtensionsRng() {
    static thread_local std::mt19937 rng{std::random_device{}()};
    return rng;
}
}  // namespace detail

// Sequence conveniences. First, Last and Random need a non-empty sequence and
// throw std::out_of_range on an empty one.
class ListExtensions {
public:
    template <class T>
    static T& First(std::vector<T>& list) { return list.at(0); }
    template <class T>
    static T& Last(std::vector<T>& list) {
        if (list.empty()) throw std::out_of_range("Last of an empty list");
        return list.back();
    }
    template <class T>
    static T& Random(std::vector<T>& list) {
        if (list.empty()) throw std::out_of_range("Random of an empty list");
        std::uniform_int_distribution<size_t> pick(0, list.size() - 1);
        return list[pick(detail::ExtensionsRng())];
    }
};

class ArrayExtensions {
public:
    template <class T, size_t N>
    static T& First(std::array<T, N>& a) { return a.at(0); }
    template <class T, size_t N>
    static T& Last(std::array<T, N>& a) {
        static_assert(N > 0, "Last of an empty array");
        return a[N - 1];
    }
    template <class T, size_t N>
    static T& Random(std::array<T, N>& a) {
        static_assert(N > 0, "Random of an empty array");
        std::uniform_int_distribution<size_t> pick(0, N - 1);
        return a[pick(detail::ExtensionsRng())];
    }
};

class SceneObjectExtensions {
public:
    template <class T>
    static T* GetOrAddComponent(engine::Object* o) {
        if (T* t = o->GetComponent<T>()) return t;
        return o->AddComponent<T>();
    }
    template <class T>
    static bool HasComponent(const engine::Object* o) { return o->GetComponent<T>() != nullptr; }
    static void DestroyAllChild(engine::Object* container) {
        if (!container) return;
        for (engine::Object* child : container->Children()) engine::Destroy(child);
    }
};
