/*
 * Carries text both ways between the game and a Java host class: send turns a JSON string into a
 * Java string and hands it to a static method, while javaStringToUtf8 decodes text that comes from
 * Java. Each send gets a JNIEnv for the calling thread, then the cached class, then the method,
 * and returns false at the first step that fails. The steps that can throw are followed by
 * clearException, because few JNI functions may run while an exception is pending.
 */
#include "host/jni/JniTransport.h"

#include <vector>

#include "platform/Log.h"

namespace {

void appendUtf8(std::string& out, unsigned cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// A pending Java exception is reported and cleared so the next JNI call is legal.
bool clearException(JNIEnv* env, const char* what) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionDescribe();
    env->ExceptionClear();
    platform::logDebug("host bridge: %s", what);
    return true;
}

}  // namespace

// Works from UTF-16 units, because JNI's own UTF-8 calls give modified UTF-8, which writes a
// character above U+FFFF as two three-byte surrogates.
std::string javaStringToUtf8(JNIEnv* env, jstring text) {
    if (!text) return {};
    jsize length = env->GetStringLength(text);
    std::vector<jchar> units(static_cast<size_t>(length));
    if (length > 0) env->GetStringRegion(text, 0, length, units.data());
    std::string out;
    out.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        unsigned u = units[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, written as F0 9F 98 80.
            // The extra ++i skips the low half.
            appendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            appendUtf8(out, 0xFFFD);
        } else {
            appendUtf8(out, u);
        }
    }
    return out;
}

JniTransport::JniTransport(JavaVM* vm, JNIEnv* env) : m_vm(vm) {
    if (env) hostClass(env);
}

// The class reference is not released here: at process exit the JVM may already be gone,
// and it frees every global reference itself. An unloading library calls release() instead.
JniTransport::~JniTransport() = default;

void JniTransport::release(JNIEnv* env) {
    if (m_class && env) env->DeleteGlobalRef(m_class);
    m_class = nullptr;
}

// A JNIEnv is valid only on its own thread, so it is fetched for each send and not stored.
JNIEnv* JniTransport::currentEnv() {
    JNIEnv* env = nullptr;
    jint status = m_vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (status == JNI_EDETACHED) {
        if (m_vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) return nullptr;
    } else if (status != JNI_OK) {
        return nullptr;
    }
    return env;
}

// The constructor calls this early because on Android FindClass, on a thread attached from native
// code, uses the system class loader, which does not see the application's classes. A failed
// lookup leaves m_class null, so the next send tries again.
jclass JniTransport::hostClass(JNIEnv* env) {
    if (m_class) return m_class;
    jclass local = env->FindClass(SUGARY_HOST_CLASS);
    if (clearException(env, "host class " SUGARY_HOST_CLASS " not found") || !local) return nullptr;
    m_class = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    return m_class;
}

bool JniTransport::send(const std::string& json) {
    JNIEnv* env = currentEnv();
    if (!env) return false;
    jclass cls = hostClass(env);
    if (!cls) return false;
    jmethodID method = env->GetStaticMethodID(cls, "RecieveCppMessage", "(Ljava/lang/String;)V");
    if (clearException(env, "RecieveCppMessage not found") || !method) return false;
    // Messages are written with every non-ASCII character escaped, so they are valid
    // modified UTF-8 as they are.
    jstring text = env->NewStringUTF(json.c_str());
    if (clearException(env, "cannot make the message string") || !text) return false;
    env->CallStaticVoidMethod(cls, method, text);
    bool failed = clearException(env, "the host threw while receiving a message");
    // A thread attached from native code has no Java frame whose return would free local
    // references, so they would pile up with each message.
    env->DeleteLocalRef(text);
    return !failed;
}
