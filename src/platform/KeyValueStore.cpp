/*
 * Keeps typed values in one sorted map, and in a second map a description of each value a backend
 * could not read. Game writes and deletes end in onChanged(), so a backend knows what its next
 * flush must write, while a backend filling itself uses loadValue() and loadUnreadable(), which
 * give no such notice. Reads go through find(), which looks only at the readable values. The
 * process-wide store sits in one owning slot.
 */
#include "platform/KeyValueStore.h"

#include "platform/MemoryStore.h"

namespace platform {

namespace {
// The static is built on first use, so the slot is ready even for code that runs during static
// initialization.
std::unique_ptr<KeyValueStore>& instanceSlot() {
    static std::unique_ptr<KeyValueStore> instance;
    return instance;
}
void (*g_flushedListener)() = nullptr;  // told after each flush that wrote a file
}  // namespace

const char* storeValueTypeName(StoreValueType type) {
    switch (type) {
        case StoreValueType::Bool:
            return "bool";
        case StoreValueType::Integer:
            return "int";
        case StoreValueType::Data:
            return "data";
    }
    return "?";
}

KeyValueStore* KeyValueStore::getInstance() {
    auto& slot = instanceSlot();
    // Also covers setInstance() with an empty pointer: the next call fills the slot again.
    if (!slot) slot = std::make_unique<MemoryStore>();
    return slot.get();
}

void KeyValueStore::setInstance(std::unique_ptr<KeyValueStore> store) {
    instanceSlot() = std::move(store);
}

void KeyValueStore::useMemoryBackend() {
    setInstance(std::make_unique<MemoryStore>());
}

void KeyValueStore::setFlushedListener(void (*listener)()) {
    g_flushedListener = listener;
}

void KeyValueStore::tellFlushed() {
    if (g_flushedListener) g_flushedListener();
}

// The pointer aims into the map: adding other keys leaves it valid, erasing this key or clearing
// the values does not.
const StoreValue* KeyValueStore::find(const std::string& key) const {
    auto it = m_values.find(key);
    return it == m_values.end() ? nullptr : &it->second;
}

void KeyValueStore::put(const std::string& key, StoreValue value) {
    m_unreadable.erase(key);  // a value the game writes replaces whatever was there
    auto& slot = m_values[key];
    slot = std::move(value);
    // Comes after the assignment, so the backend sees the new value. Writing an equal value is
    // reported too.
    onChanged(key, &slot);
}

void KeyValueStore::loadValue(const std::string& key, StoreValue value) {
    m_values[key] = std::move(value);
}

void KeyValueStore::loadUnreadable(const std::string& key, std::string what) {
    // Reads look only in m_values, so erasing here is what makes the key read as absent.
    m_values.erase(key);
    m_unreadable[key] = std::move(what);
}

void KeyValueStore::clearValues() {
    m_values.clear();
    m_unreadable.clear();
}

bool KeyValueStore::unreadableValue(const std::string& key, std::string* what) const {
    auto it = m_unreadable.find(key);
    if (it == m_unreadable.end()) return false;
    if (what) *what = it->second;
    return true;
}

bool KeyValueStore::getBoolForKey(const std::string& key, bool defaultValue) const {
    const StoreValue* v = find(key);
    // Booleans and integers share `number`, so only a blob falls back to the default; a stored
    // integer 5 reads as true.
    if (!v || v->type == StoreValueType::Data) return defaultValue;
    return v->number != 0;
}

void KeyValueStore::setBoolForKey(const std::string& key, bool value) {
    put(key, StoreValue{StoreValueType::Bool, value ? 1 : 0, {}});
}

int KeyValueStore::getIntegerForKey(const std::string& key, int defaultValue) const {
    const StoreValue* v = find(key);
    if (!v || v->type == StoreValueType::Data) return defaultValue;
    return static_cast<int>(v->number);
}

void KeyValueStore::setIntegerForKey(const std::string& key, int value) {
    put(key, StoreValue{StoreValueType::Integer, value, {}});
}

std::vector<uint8_t> KeyValueStore::getDataForKey(const std::string& key) const {
    const StoreValue* v = find(key);
    if (!v || v->type != StoreValueType::Data) return {};
    return v->bytes;
}

void KeyValueStore::setDataForKey(const std::string& key, const void* data, size_t size) {
    StoreValue value{StoreValueType::Data, 0, {}};
    // Null data or size 0 stores an empty blob: getDataForKey() then returns the same as for an
    // absent key, but hasKey() is true.
    if (data && size > 0) {
        const auto* bytes = static_cast<const uint8_t*>(data);
        value.bytes.assign(bytes, bytes + size);
    }
    put(key, std::move(value));
}

void KeyValueStore::deleteValueForKey(const std::string& key) {
    // Adding the two counts, unlike ||, runs both erases. Deleting an unreadable key is thus a
    // change as well, and deleting an absent one is not.
    const bool had = m_values.erase(key) + m_unreadable.erase(key) > 0;
    if (had) onChanged(key, nullptr);
}

bool KeyValueStore::hasKey(const std::string& key) const {
    return find(key) != nullptr;
}

bool KeyValueStore::typeOfKey(const std::string& key, StoreValueType& type) const {
    const StoreValue* v = find(key);
    if (!v) return false;
    type = v->type;
    return true;
}

std::vector<std::pair<std::string, StoreValue>> KeyValueStore::entries() const {
    return {m_values.begin(), m_values.end()};
}

}  // namespace platform
