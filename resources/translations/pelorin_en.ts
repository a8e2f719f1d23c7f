<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="channelTraffic.bar.networks" numerus="yes">
        <source>Channel %1: %n networks, strongest %2, average %3</source>
        <extracomment>What a bar of the chart tells a screen reader. %1 is the channel number; %n the number of networks, 1 or more (none is channelTraffic.bar.empty); %2 the strongest signal, e.g. &quot;-48 dBm&quot;; %3 the average signal. The English for one network says &quot;signal %2&quot; and leaves out %3, then the same value; a form that also serves other counts (21, say) needs %3.</extracomment>
        <translation>
            <numerusform>Channel %1: %n network, signal %2</numerusform>
            <numerusform>Channel %1: %n networks, strongest %2, average %3</numerusform>
        </translation>
    </message>
</context>
</TS>
