// The queue between a worker that finds text and the window that shows it:
// everything put arrives once and in order, the queue never holds more than
// its capacity and one part, and closing frees a worker that waits for room.
#include "framework/text_handoff.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>

namespace zelkor {
namespace {

TEST(TextHandoff, EverythingArrivesInOrderWithinTheBound) {
  for (const size_t capacity : {size_t{1}, size_t{7}, size_t{4096}}) {
    SCOPED_TRACE(capacity);
    TTextHandoff queue(capacity);
    std::string sent;
    for (int i = 1; i <= 100000; ++i) sent += std::to_string(i) + ' ';
    std::thread worker([&] {
      for (int i = 1; i <= 100000; ++i) ASSERT_TRUE(queue.Put(std::to_string(i) + ' '));
      queue.Close();  // the last parts stay for the last Take
    });
    std::string received;
    size_t largest = 0;
    while (received.size() < sent.size()) {
      largest = std::max(largest, queue.Size());
      received += queue.Take();
    }
    worker.join();
    EXPECT_EQ(received, sent);
    // A part goes in whole once the queue is below its capacity.
    EXPECT_LE(largest, capacity - 1 + std::string("100000 ").size());
  }
}

TEST(TextHandoff, ClosingFreesAWaitingWorkerAndRefusesLaterParts) {
  TTextHandoff queue(10);
  ASSERT_TRUE(queue.Put("0123456789"));  // full
  bool put = true;
  std::thread worker([&] { put = queue.Put("more"); });  // waits for room, or finds the queue closed
  queue.Close();
  worker.join();
  EXPECT_FALSE(put);
  EXPECT_FALSE(queue.Put("later"));
  EXPECT_EQ(queue.Take(), "0123456789");
  EXPECT_EQ(queue.Size(), 0u);
  // Opened again, it takes parts and forgets nothing put since.
  queue.Open();
  EXPECT_TRUE(queue.Put("a"));
  EXPECT_TRUE(queue.Put("b"));
  EXPECT_EQ(queue.Take(), "ab");
}

TEST(TextHandoff, OpeningEmptiesWhatAStoppedRunLeft) {
  TTextHandoff queue(4);
  ASSERT_TRUE(queue.Put("abc"));
  queue.Close();
  queue.Open();
  EXPECT_EQ(queue.Size(), 0u);
  EXPECT_EQ(queue.Take(), "");
}

}  // namespace
}  // namespace zelkor
