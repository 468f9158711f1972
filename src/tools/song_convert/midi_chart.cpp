/*
 * Loads a MIDI file through libsmf and pairs its note-ons and note-offs into held notes. Tempo
 * changes are copied first, then one pass over the events in time order opens and closes notes
 * through a table of open slots, and a final sweep closes what is left. The notes are then sorted,
 * because they were appended in the order they were struck across all tracks.
 */
#include "tools/song_convert/midi_chart.h"

#include <smf.h>

#include <algorithm>
#include <array>
#include <memory>

namespace song_convert {
namespace {

struct SmfDelete {
  void operator()(smf_t* smf) const { smf_delete(smf); }
};

// The library's complaints while a file is read, kept for the error instead of printed.
class SmfMessages {
 public:
  // The log handler holds a pointer to this object, so the object must stay where it is until the
  // destructor removes the handler.
  SmfMessages() : id_(g_log_set_handler("libsmf", G_LOG_LEVEL_MASK, &SmfMessages::Keep, this)) {}
  ~SmfMessages() { g_log_remove_handler("libsmf", id_); }
  const std::string& text() const { return text_; }

 private:
  static void Keep(const gchar*, GLogLevelFlags, const gchar* message, gpointer self) {
    std::string& text = static_cast<SmfMessages*>(self)->text_;
    if (!text.empty()) text += "; ";
    text += message;
  }
  guint id_;
  std::string text_;
};

}  // namespace

std::optional<MidiChart> ReadMidiChart(const std::string& path, std::string& error) {
  SmfMessages messages;
  std::unique_ptr<smf_t, SmfDelete> smf(smf_load(path.c_str()));
  if (!smf) {
    error = "cannot read the MIDI file " + path;
    if (!messages.text().empty()) error += ": " + messages.text();
    return std::nullopt;
  }
  MidiChart chart;
  chart.tempo = TempoMap(smf->ppqn);
  for (int i = 0;; ++i) {
    smf_tempo_t* tempo = smf_get_tempo_by_number(smf.get(), i);
    if (!tempo) break;
    chart.tempo.Add(tempo->time_pulses, tempo->microseconds_per_quarter_note);
  }

  // Open notes by track, channel and pitch: index into chart.notes, or -1.
  std::vector<std::array<std::array<int, 128>, 16>> open(
      static_cast<size_t>(smf->number_of_tracks + 1));
  for (auto& track : open)
    for (auto& channel : track) channel.fill(-1);
  // Ends the note a slot points to and frees the slot; an empty slot (-1) is left alone, so a
  // stray note-off does nothing.
  const auto close = [&](int& slot, int tick) {
    if (slot < 0) return;
    chart.notes[static_cast<size_t>(slot)].endTick = tick;
    slot = -1;
  };

  smf_rewind(smf.get());
  while (smf_event_t* event = smf_get_next_event(smf.get())) {
    // Counted before the filter below, so metadata events also push the end of the file out.
    chart.lastTick = std::max(chart.lastTick, event->time_pulses);
    if (smf_event_is_metadata(event) || event->midi_buffer_length < 3) continue;
    const int status = event->midi_buffer[0] & 0xF0;
    if (status != 0x80 && status != 0x90) continue;
    const int channel = event->midi_buffer[0] & 0x0F;
    const int pitch = event->midi_buffer[1] & 0x7F;
    const int velocity = event->midi_buffer[2];
    // libsmf numbers tracks from 1, which is why the table has one row more than there are tracks.
    const int track = std::clamp(event->track_number, 0, smf->number_of_tracks);
    int& slot =
        open[static_cast<size_t>(track)][static_cast<size_t>(channel)][static_cast<size_t>(pitch)];
    close(slot, event->time_pulses);
    if (status == 0x90 && velocity > 0) {
      slot = static_cast<int>(chart.notes.size());
      // The end equals the start until the slot is closed.
      chart.notes.push_back(MidiNote{pitch, event->time_pulses, event->time_pulses});
    }
  }
  for (auto& track : open)
    for (auto& channel : track)
      for (int& slot : channel) close(slot, chart.lastTick);

  std::stable_sort(
      chart.notes.begin(), chart.notes.end(), [](const MidiNote& a, const MidiNote& b) {
        return a.startTick != b.startTick ? a.startTick < b.startTick : a.pitch < b.pitch;
      });
  return chart;
}

}  // namespace song_convert
