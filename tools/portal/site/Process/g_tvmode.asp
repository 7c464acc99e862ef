<!DOCTYPE html>
<html lang="ko">
<head>
<meta charset="utf-8">
<title>진타로(ZINTARO) TV 방송</title>
<link rel="stylesheet" href="/common/portal.css">
<script src="/common/catalogue.js"></script>
<script src="/common/mode_page.js"></script>
<script>
// The TV menu (page kind 2): the player asks GetTvCallFlag every 500 ms; a positive flag makes
// it read GetTvCall and GetTvType and clear the flag with SetTvCallFlag("0").
var tvCallFlag = 0;
var tvCall = "";
var tvType = 0;

function GetWebPage0() { return 2; }
function GetTvCallFlag() { return tvCallFlag; }
function GetTvCall() { return tvCall; }
function SetTvCallFlag(flag) { tvCallFlag = Number(flag) || 0; }
function GetTvType() { return tvType; }

function pick(item) {
    tvCall = item.num;
    tvType = item.type;
    tvCallFlag = 1;
}

function start() { showItems("TV 방송", ZT_ITEMS.tv, false); }
</script>
</head>
<body onload="start()">
<div class="panel">
  <div class="box">
    <h2 id="title"></h2>
    <ul class="menu" id="menu"></ul>
  </div>
</div>
</body>
</html>
