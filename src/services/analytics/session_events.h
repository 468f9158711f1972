#pragma once

// The events that open and close a stretch of play time, to ThinkingData through the report
// queues whatever the tracking switch says (the SDK's own switch follows it).
namespace session_events {

inline constexpr const char* kOpenEvent = "app_open";
inline constexpr const char* kOpenResumedKey = "is_resume";
inline constexpr const char* kCloseEvent = "app_close";
inline constexpr const char* kCloseDurationKey = "duration";

// `resumed`: the app came back from the background.
void SendOpen(bool resumed);
void SendClose(double seconds);

}  // namespace session_events
