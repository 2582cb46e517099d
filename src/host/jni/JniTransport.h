// JniTransport: hands the game's host messages to the host application's bridge class,
// by calling its static method "RecieveCppMessage" "(Ljava/lang/String;)V".
//
// The class path is fixed by the build (SUGARY_HOST_CLASS). A class or method that cannot
// be found, or a Java exception thrown by the host, drops the message (cleared, logged once
// per message); the game never notices. A thread not yet known to the JVM is attached.
#pragma once

#include <jni.h>

#include <string>

#include "host/HostTransport.h"

class JniTransport : public HostTransport {
public:
    // `vm` must outlive the transport; the host class is looked up with `env` when given.
    JniTransport(JavaVM* vm, JNIEnv* env);
    ~JniTransport() override;

    bool send(const std::string& json) override;
    // Lets go of the host class while the JVM is still there (the library is unloading).
    void release(JNIEnv* env);

private:
    JNIEnv* currentEnv();
    jclass hostClass(JNIEnv* env);

    JavaVM* m_vm;
    jclass m_class = nullptr;  // global reference, found once
};

// The text of a Java string, as proper UTF-8 (lone surrogates become U+FFFD).
std::string javaStringToUtf8(JNIEnv* env, jstring text);
