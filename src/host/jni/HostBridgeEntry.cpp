// The exported native side of the host bridge on Android (and in a desktop JVM).
//
// Loading the library makes the JNI transport the bridge's way out; the host application
// answers through Java_com_sugaryglen_host_HostBridge_CPPNativeCallHandler, which must be
// called on the game's main thread.
#include <jni.h>

#include <memory>

#include "host/BridgeHelper.h"
#include "host/CPPNativeCallHandler.h"
#include "host/jni/JniTransport.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    BridgeHelper::setTransport(std::make_shared<JniTransport>(vm, env));
    return JNI_VERSION_1_6;
}

extern "C" JNIEXPORT void JNICALL JNI_OnUnload(JavaVM* vm, void*) {
    JNIEnv* env = nullptr;
    auto transport = std::dynamic_pointer_cast<JniTransport>(BridgeHelper::transport());
    if (transport && vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK)
        transport->release(env);
    BridgeHelper::setTransport(nullptr);
}

extern "C" JNIEXPORT void JNICALL Java_com_sugaryglen_host_HostBridge_CPPNativeCallHandler(JNIEnv* env,
                                                                                           jclass,
                                                                                           jstring message) {
    if (!message) return;
    CPPNativeCallHandler(javaStringToUtf8(env, message));
}
